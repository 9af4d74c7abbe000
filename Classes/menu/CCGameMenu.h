// The base of every menu of the main-menu scene. The menu manager creates each menu once, moves one in and
// the last one out on every switch, updates every menu each frame and offers each received packet to all of
// them; a menu acts only on its own command numbers. Requests leave through SendPacket, which drops a quick
// repeat of an awaited request and appends the tutorial trailer.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "foundation/tables/SMenuResources.h"
#include "ui/buttons/CCClickOwner.h"

class CCGameLayer;
class CCListButton;
class CCMenuAnime;
class CCTransform;
class MenuManger;
class SocketPacket;

// What became of a request handed to CCGameMenu::SendPacket.
enum class ESendResult {
    kSent,     // handed to the connection
    kDropped,  // a repeat of the awaited request still under way: nothing was sent
    kFailed,   // not sent; the manager holds a copy for a retry and shows the send-failed box
};

class CCGameMenu : public engine::Object, public CCClickOwner {
public:
    static constexpr int kRepeatGuardMs = 499;          // an awaited command again within this is a repeat
    static constexpr int16_t kNoAwaitedCommand = 5004;  // no request uses it
    static constexpr int kSortFrameCount = 6;

    CCGameMenu();
    ~CCGameMenu() override;

    // The menu's own operations, in this order.
    virtual void FixedUpdate() = 0;
    virtual void OnMoveIn() = 0;
    virtual void OnMoveOut() = 0;
    virtual void OnSelect(void* sender) = 0;
    virtual void OnDrawRect() = 0;
    // A button was released; by default the manager switches to the target.
    virtual void OnEnded(void* sender, std::string targetId);
    virtual void OnLongEnded(void* sender, std::string targetId) {}
    virtual void OnSortChange() {}
    virtual void OnRecvPacket(SocketPacket* packet) {}
    virtual CCTransform* GetChild(std::string key);
    virtual void OnEndedT(void* sender) { OnEnded(sender, ""); }

    // FixedUpdate, then the tutorial rectangle and the feature locks.
    void Update();
    void MoveIn() { OnMoveIn(); }
    // Runs the tutorial step and the feature locks for the menu just moved in.
    void MoveInGuide();
    void RecvPacket(SocketPacket* packet) { OnRecvPacket(packet); }
    void OtherShow();
    void OtherHide();
    bool Find(CCListButton* button) const;  // one of the menu's list rows

    // Appends the tutorial trailer: the flag byte, and the step byte when the flag is not 0.
    static void SendNextGuide(SocketPacket* packet);
    // Takes the packet in every case (sent, dropped or held by the manager for a retry).
    ESendResult SendPacket(SocketPacket* packet, bool await);
    // An awaited request whose lost answer repeats it: on a send, the time-out box's OK runs `repeat`.
    template <class T>
    ESendResult SendWithRepeat(SocketPacket* packet, void (T::*repeat)());
    // An awaited request whose lost answer refreshes the player record: on a send, the time-out box's OK
    // asks for the sections of `mask` (command 18) and then shows `targetId`.
    ESendResult SendWithRefresh(SocketPacket* packet, uint32_t mask, const std::string& targetId);

    // The menu's own time-out callback; nothing calls these (the manager keeps the one the box runs).
    template <class T>
    void SetSendCallFunc(T* target, void (T::*fn)()) {
        m_sendCallFunc = live_object::Bind(target, fn);
    }
    void SendCallFunc();

    // A bound click button: with a target id the manager switches from this menu to it, without one the
    // menu's OnEnded runs.
    void OnClickButton(CCMenuClickButton* button, const std::string& targetId) override;
    // The manager's current menu becomes what switching from this menu to the target gives.
    void ChangeToMenu(const std::string& targetId);
    // The menu behind a button's owner, or null.
    static CCGameMenu* FromOwner(CCClickOwner* owner) { return dynamic_cast<CCGameMenu*>(owner); }

    void Init(MenuManger* manager) { m_pMenuManger = manager; }
    MenuManger* GetMenuManger() const { return m_pMenuManger; }
    // The manager's layer of that touch priority, for the boxes the menu opens; null without a manager.
    CCGameLayer* GetManagerLayer(int priority) const;
    const std::string& GetMenuId() const { return m_strMenuId; }
    bool AddChild(const std::string& key, CCTransform* child);  // false when the key is taken
    std::vector<CCListButton*>& GetListButtons() { return m_vecListButton; }
    int64_t GetLastSendTime() const { return m_llLastSendTime; }
    int16_t GetLastAwaitedCommand() const { return m_sLastCommand; }

protected:
    // Empties the manager's shared list when it still shows rows of this menu, before they are deleted.
    void TakeRowsFromSharedList();
    std::string m_strMenuId;
    MenuManger* m_pMenuManger = nullptr;
    CCTransform* m_pTitle = nullptr;             // owned
    std::vector<CCListButton*> m_vecListButton;  // the rows lent to the scrolling list; owned
    SMenuResources m_resSort[kSortFrameCount];
    int m_nSortIndex = 0;
    float m_fListX = 0;
    std::vector<CCMenuAnime*> m_vecOtherAnime;  // not owned
    int64_t m_llLastSendTime = 0;
    int16_t m_sLastCommand = kNoAwaitedCommand;
    std::function<void()> m_sendCallFunc;
    std::map<std::string, CCTransform*> m_mapChild;  // not owned: the menu's own members

private:
    void RegisterRepeat(std::function<void()> repeat);
};

template <class T>
ESendResult CCGameMenu::SendWithRepeat(SocketPacket* packet, void (T::*repeat)()) {
    const ESendResult result = SendPacket(packet, true);
    if (result == ESendResult::kSent) RegisterRepeat(live_object::Bind(static_cast<T*>(this), repeat));
    return result;
}
