// The hub of the main-menu scene: the game layers, the registry of menus and the switch between them, and
// the road of every request (the connecting frame, the copy kept for a retry, the answer clock and the
// callback that the time-out box runs).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Object.h"
#include "foundation/CCLiveObject.h"

class CCGameLayer;
class CCGameMenu;
class CCSendFailPopup;
class CCSendTimeOutPopup;
class SocketPacket;

// The touch priorities of the scene's layers; the lowest takes a touch first and is drawn on top.
enum EPRIORITY_UI {
    EPRIORITY_UI_1 = 1,        // connecting frame, system boxes, every menu's message boxes
    EPRIORITY_UI_5 = 5,        // the synthesis tip
    EPRIORITY_UI_10 = 10,      // player card, panels, the bag-full boxes
    EPRIORITY_UI_15 = 15,      // user bar, bottom bar, the menus' own panels and titles
    EPRIORITY_UI_500 = 500,    // the scrolling list
    EPRIORITY_UI_1000 = 1000,  // the background
};

class MenuManger : public engine::Object, public CCLiveObject {
public:
    static constexpr uint16_t kCmdUpdateUserInfo = 18;
    static constexpr double kAnswerWaitMs = 30000;  // an awaited answer later than this times out
    static bool s_bUnLoginChangeScene;  // the scene leaves for the login scene instead of the transition

    MenuManger();
    ~MenuManger() override;  // deletes the registered menus and a held packet

    // The six game layers on the current scene, and the send-failed box on the first.
    void InitLayers();
    CCGameLayer* GetLayer(int priority) const;

    // Registry and switching.
    void AddGameMenu(const std::string& id, CCGameMenu* menu);  // nothing when the id is taken
    CCGameMenu* GetGameMenu(const std::string& id) const;
    // Moves the last moved-in menu out and the target in; returns the id the caller stores as current
    // (the current one, unchanged, for an empty, current or unregistered target).
    std::string OnChangeMenu(const std::string& currentId, const std::string& targetId);
    void OnButtonClick(const std::string& id);
    const std::string& GetCurMenuId() const { return m_strCurMenuId; }
    void SetCurMenuId(const std::string& id) { m_strCurMenuId = id; }
    const std::string& GetLastMoveInId() const { return m_strLastMoveInId; }
    bool IsMonthRewardShowing() const { return m_bMonthRewardShowing; }

    // Requests: the logic client's result code (1 queued, 2 written, 255 held for the re-login answer,
    // negative on failure).
    int SendPacket(SocketPacket* packet, bool await);
    void ResendFailPack();
    // Keeps the copy as the held packet and shows the send-failed box.
    void SetSendFail(SocketPacket* copy);
    // The answer clock, once a frame: after 30000 ms without an answer the connection is dropped and the
    // time-out box shows; then the box's own frame (its scale-in).
    void OnTimeOut();
    CCSendFailPopup* GetSendFailPopup() const { return m_pSendFailPopup; }
    CCSendTimeOutPopup* GetSendTimeOutPopup() const { return m_pSendTimeOutPopup; }
    void HideConnectPanel() { m_bConnectShown = false; }
    bool IsConnectShown() const { return m_bConnectShown; }
    bool IsAwaitingAnswer() const { return m_bAwaitingAnswer; }
    uint64_t GetAnswerClock() const { return m_ullAnswerClock; }
    const SocketPacket* GetHeldPacket() const { return m_pHeldPacket; }

    // What the time-out box's OK runs.
    template <class T>
    void SetSendCallFunc(T* target, void (T::*fn)()) {
        SetSendCallFunc(live_object::Bind(target, fn));
    }
    void SetSendCallFunc(std::function<void()> call) {
        m_sendCallFunc = std::move(call);
        m_bCallFuncPending = true;
    }
    void SendCallFunc();
    bool HasSendCallFunc() const { return static_cast<bool>(m_sendCallFunc); }

    // The user-information refresh (command 18) of the sections of a mask, then the target menu.
    void SendUpdateUserInfo(uint32_t mask, const std::string& targetId);
    void SendUpdateUserInfo();
    void SetRefresh(uint32_t mask, const std::string& targetId) {
        m_unRefreshMask = mask;
        m_strRefreshTarget = targetId;
    }
    uint32_t GetRefreshMask() const { return m_unRefreshMask; }
    const std::string& GetRefreshTarget() const { return m_strRefreshTarget; }

    // Logout: back to the login scene with the settings reset.
    void OnLogoutChangeScene();
    bool IsChangeScene() const { return m_bChangeScene; }

private:
    std::map<int, CCGameLayer*> m_mapLayer;  // the layers belong to the scene
    std::map<std::string, CCGameMenu*> m_mapMenus;
    std::string m_strCurMenuId;
    std::string m_strLastMoveInId;
    bool m_bMonthRewardShowing = false;
    bool m_bChangeScene = false;
    uint32_t m_unRefreshMask = 0;
    std::string m_strRefreshTarget = "PARTY";
    bool m_bConnectShown = false;
    bool m_bAwaitingAnswer = false;
    uint64_t m_ullAnswerClock = 0;
    bool m_bCallFuncPending = false;
    std::function<void()> m_sendCallFunc;
    SocketPacket* m_pHeldPacket = nullptr;
    CCSendFailPopup* m_pSendFailPopup = nullptr;        // owned
    CCSendTimeOutPopup* m_pSendTimeOutPopup = nullptr;  // owned
};
