// The party hub ("PARTY"): the board of buttons to the reward, team, training, task, treasure, camp,
// smelting, secret-shop and friend menus, with count badges computed on each entry. It also sends the lock
// flags that changed in the bag (command 9) when the general camp is left.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "menu/CCGameMenu.h"
#include "model/GameInfo.h"

namespace engine {
class Action;
}
class CCMainTipNum;
class CCMenuAnime;
class CCMenuClickButton;
class CCWarnInfoPopup;
struct SGeneralFragmentInfo;

// The listener base comes first: the model calls the listener through a pointer to it.
class CCPartyMenu : public CCOtherRewardListener, public CCGameMenu {
public:
    static constexpr const char* kMenuId = "PARTY";
    static constexpr uint16_t kLockChangeCommand = 9;
    enum EButton {
        kRewardEvent,
        kRewardLevel,
        kRewardDaily,
        kRewardChicken,
        kOpenTeam,
        kStrengthen,
        kTask,
        kTreasure,
        kBag,
        kEquip,
        kSmelt,
        kSecretShop,
        kChooseFriend,
        kButtonCount
    };
    static constexpr int kFirstTroopButton = kOpenTeam;
    // The flags, the sun, the barrier and the reed behind the buttons.
    static constexpr int kDecorations = 5;

    static CCPartyMenu* create(MenuManger* manager);
    ~CCPartyMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void OnShow();
    void OnHide();
    void UpdateTip();
    void UpdateTaskTip();
    void ElasticMoveInX();
    void StopElasticMoveInX();
    void SetRewardEventVisible(bool visible);
    void callBackEventVisible() { SetRewardEventVisible(true); }
    void SendGSTeamChange();
    void RecvSoldierTeamChange(SocketPacket* packet);
    static bool SortByCount(SGeneralFragmentInfo* a, SGeneralFragmentInfo* b);

    CCMenuClickButton* GetButton(int which) const;
    bool IsShown() const { return m_bShown; }  // between OnShow and OnHide
    bool IsEventButtonShown() const { return m_bEventShown; }
    int GetLevelTip() const { return m_nLevelTip; }
    int GetDailyTip() const { return m_nDailyTip; }
    int GetEventTip() const { return m_nEventTip; }
    int GetTaskTip() const { return m_nTaskTip; }
    bool IsFragmentMarkShown() const { return m_bFragmentMark; }
    bool IsFlashFading(int rewardButton) const;  // the event, level or daily button's "Flash"
    CCMainTipNum* GetTip(int rewardButton) const;
    CCWarnInfoPopup* GetWarning() const { return m_pWarning; }
    bool IsDecorationAnimated(int decoration) const;

protected:
    CCPartyMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    int ButtonOf(const void* sender) const;
    void RunDecorations();
    void StopDecorations();
    // The strengthen, practice and rebirth screens start without a chosen general.
    void ClearTrainingChoice();

    CCMenuClickButton* m_pButton[kButtonCount] = {};        // owned
    std::map<CCMenuAnime*, float> m_mapHomeX;               // the troop buttons' home x
    CCMenuAnime* m_pFlash[3] = {};                          // owned: event, level, daily
    CCMainTipNum* m_pTip[3] = {};                           // owned: event, level, daily
    CCMainTipNum* m_pTaskTip = nullptr;                     // owned
    CCMenuAnime* m_pFragmentMark = nullptr;                 // owned
    CCMenuAnime* m_pFriendTips = nullptr;                   // owned
    CCMenuAnime* m_pDecoration[kDecorations] = {};          // owned
    engine::Action* m_pDecorationAnime[kDecorations] = {};  // held while they run
    CCWarnInfoPopup* m_pWarning = nullptr;                  // owned
    bool m_bShown = false;
    bool m_bEventShown = false;
    int m_nLevelTip = 0, m_nDailyTip = 0, m_nEventTip = 0, m_nTaskTip = 0;
    bool m_bFragmentMark = false;
    bool m_bFlashFading[3] = {};
};
