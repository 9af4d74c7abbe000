// The hub of the main-menu scene. It builds the scene's shell once (six game layers, the tutorial and lock
// overlays, the user bar, the title panel, the bottom bar with the six main buttons, the background, the
// shared scrolling list and bag, the shared boxes), creates every menu of the game and registers it under its
// id and switches the shown menu. The bottom bar's slide (`MenuBottomBar`), the user bar (`MenuUserBar`) and
// the road of every request (`MenuRequestRoad`) are parts of its own. It handles the packets that change the
// player record itself and offers every other packet to every menu, and turns the game day 30 minutes after
// local midnight.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "foundation/CCLiveObject.h"
#include "menu/guide/CCGuideHost.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/MenuBottomBar.h"
#include "menu/MenuRequestRoad.h"
#include "menu/MenuUserBar.h"

class CBroadcastPanel;
class CCBagList;
class CCButtonClickCB;
class CCConnectQuery;
class CCEmptyButtonCB;
class CCGameLayer;
class CCGameMenu;
class CCLabelAtlasNDM;
class CCLabelAtlasNumber;
class CCLabelAtlasTNM;
class CCListButton;
class CCMenuAnime;
class CCMenuButtonList;
class CCMenuMainButton;
class CCMenuUnderlying;
class CCMonthRewardPanel;
class CCPlayerInfoPopUp;
class CCSendFailPopup;
class CCSendTimeOutPopup;
class CCTransform;
class CCWarnBagFullPopup;
class CCWarnPanel;
class CGuideLayer;
class CLockLayer;
class CLockLayer_1;
class CResTable;
class MarqueeNodeTransfrom;
class MessageTipTransform;
class SGameUserInfo;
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

class MenuManger : public engine::Object, public CCLiveObject, public CCGuideHost {
public:
    static constexpr int kMainButtonCount = 6;
    static constexpr uint16_t kCmdMaintain = 3;
    static constexpr uint16_t kCmdSoldierUpgrade = 10;
    static constexpr uint16_t kCmdUpdateUserInfo = 18;
    static constexpr int kShortRefreshRetries = 1;  // a cut-short refresh is asked for once more
    static constexpr uint16_t kCmdNewVersion = 27;
    static constexpr uint16_t kCmdBroadcast = 42;
    static constexpr uint16_t kCmdAddFriends = 46;
    static constexpr uint16_t kCmdSaveGuide = 51;
    static constexpr uint16_t kCmdOtherReward = 52;
    static constexpr uint16_t kCmdAddBagGeneral = 54;
    static constexpr uint16_t kCmdNiceFragment = 57;
    static constexpr uint16_t kCmdMail = 59;
    static constexpr uint16_t kCmdPremium = 72;
    static constexpr uint16_t kCmdMission = 78;
    static constexpr double kAnswerWaitMs = MenuRequestRoad::kAnswerWaitMs;
    static constexpr int64_t kDayTurnSeconds = 1800;  // the game day turns this long after local midnight
    static constexpr float kBarStep = MenuBottomBar::kStep;
    static constexpr long kPowerRollStepMs = MenuUserBar::kPowerRollStepMs;
    static constexpr int kTipLotteryFriendPoints = MenuUserBar::kTipLotteryFriendPoints;
    static constexpr int kTipLotteryPremium = MenuUserBar::kTipLotteryPremium;
    static constexpr int kTipLotteryDuelPoints = MenuUserBar::kTipLotteryDuelPoints;
    static constexpr int kBagPerLevel = MenuUserBar::kBagPerLevel;
    static constexpr int kGuideLayerZ = -3;
    static constexpr int kLockLayerZ = -12;
    // The soldier-upgrade state of the client model.
    static constexpr int kSoldierUpgradeNotSent = 1;
    static constexpr int kSoldierUpgradeDone = 2;
    static constexpr int kSoldierUpgradeAnswered = 3;

    static bool s_bUnLoginChangeScene;  // the scene leaves for the login scene instead of the transition

    // Menus whose classes live in a layer above this one register how they are made (at start-up).
    using MenuCreator = CCGameMenu* (*)(MenuManger* manager);
    static void SetMenuCreator(const std::string& id, MenuCreator creator);

    MenuManger();
    // Removes the overlays and layers from the scene, deletes the main buttons, every registered menu and
    // every owned widget and box, the held packet and the menu back.
    ~MenuManger() override;

    // Building, once, when the scene starts: the tables, the layers, the shell, the main buttons, the user
    // bar, every menu and the packet callback.
    void InitMenu();
    void LoadFile();
    void InitMenuLayer();
    void InitMenuBack();
    void InitMenuButton();
    void InitMenuUserInto();
    // Only the six game layers on the current scene (and the send-failed box on the first); for screens
    // that build no shell.
    void InitLayers();
    CCGameLayer* GetLayer(int priority) const;
    CResTable* GetTable(const std::string& name) const;

    // Registry and switching.
    void AddGameMenu(const std::string& id, CCGameMenu* menu);  // nothing when the id is taken
    CCGameMenu* GetGameMenu(const std::string& id) const override;
    const std::map<std::string, CCGameMenu*>& GetMenus() const { return m_mapMenus; }
    // Moves the last moved-in menu out and the target in; returns the id the caller stores as current
    // (the current one, unchanged, for an empty, current or unregistered target).
    std::string OnChangeMenu(const std::string& currentId, const std::string& targetId);
    // Navigation by main-button id; ignored before input opens and for any other id.
    void OnButtonClick(const std::string& id);
    void OnButtonClick(engine::Object* button);
    CCMenuMainButton* GetMainButton(const std::string& id) const;
    bool FindButtonID(const std::string& id) const;
    std::string FindButtonID(const CCMenuMainButton* button) const;
    bool IsHideMenuMainButton(const std::string& id) const;
    void OnChangePicBack(const std::string& id);
    const std::string& GetCurMenuId() const override { return m_strCurMenuId; }
    void SetCurMenuId(const std::string& id) { m_strCurMenuId = id; }
    const std::string& GetLastMoveInId() const override { return m_strLastMoveInId; }

    // The first menu of the scene, by the scene-entry type of the client model.
    void GetInMenu();
    void InitShow();  // the monthly reward panel when due, input open, then GetInMenu
    void InitFriend() { InitShow(); }
    std::string GetBackBattleMenu();
    bool IsInputOpen() const { return m_bInputOpen; }

    // Shared widgets for the menus.
    void InitMenuList(const std::vector<CCListButton*>& rows, float x, bool tight, int side);
    template <class Grid>
    void InitMenuList(const std::vector<Grid*>& grid, bool tight);
    void MoveInList(float x, int side);
    bool IsBagFull() const;
    // On a full bag: the shared bag-full box with the bag's count and capacity moves in, and buying space
    // from it returns to `returnId`; true when the bag was full.
    bool ShowBagFull(const std::string& returnId);
    void SetUserInfoCanTouch(bool on) { m_userBar.SetUserInfoCanTouch(on); }
    void ShowAddButton(bool show) { m_userBar.ShowAddButton(show); }
    CCMenuAnime* getMenuUserInfo() const { return m_userBar.getMenuUserInfo(); }
    CCMenuButtonList* GetMenuList() const { return m_pMenuList; }
    CCBagList* GetBagList() const { return m_pBagList; }
    CCTransform* GetMenuBack() const { return m_pMenuBack; }
    CCMenuAnime* GetTitlePanel() const { return m_pTitlePanel; }
    float GetTitlePanelX() const { return m_fTitlePanelX; }
    CCWarnBagFullPopup* GetBagFullPopup() const { return m_pBagFullPopup; }
    CCMonthRewardPanel* GetMonthRewardPanel() const { return m_pMonthRewardPanel; }
    bool IsMonthRewardShowing() const;
    CGuideLayer* GetGuideLayer() const override { return m_pGuideLayer; }
    CLockLayer* GetLockLayer() const override { return m_pLockLayer; }

    // The user bar.
    void UpdateUserInfo() { m_userBar.UpdateUserInfo(); }
    void UpdateNumberInfo() { m_userBar.UpdateNumberInfo(m_pBagList); }
    void UpdateTipNum() { m_userBar.UpdateTipNum(); }
    void AddUserPower() { m_userBar.AddUserPower(); }
    void SetPowerCD(int seconds) { m_userBar.SetPowerCD(seconds); }
    bool CheckUserPowerCD() { return m_userBar.CheckUserPowerCD(); }
    void CheckUserTimePowerCD() { m_userBar.CheckUserTimePowerCD(); }
    CCLabelAtlasTNM* GetPowerCD() const { return m_userBar.GetPowerCD(); }
    CCLabelAtlasNDM* GetPowerNumber() const { return m_userBar.GetPowerNumber(); }
    CCLabelAtlasNumber* GetLevelNumber() const { return m_userBar.GetLevelNumber(); }
    CCLabelAtlasNumber* GetMoneyNumber() const { return m_userBar.GetMoneyNumber(); }
    CCLabelAtlasNumber* GetRmbNumber() const { return m_userBar.GetRmbNumber(); }
    CCMenuAnime* GetTipNum(const std::string& id) const;  // the tip number on a main button
    CCEmptyButtonCB* GetPlayerInfoButton() const { return m_userBar.GetPlayerInfoButton(); }
    // 0 power, 1 premium, 2 gold
    CCButtonClickCB* GetAddButton(int index) const { return m_userBar.GetAddButton(index); }
    CCMenuUnderlying* GetUnderlying() const { return m_pUnderlying; }
    CCPlayerInfoPopUp* GetPlayerInfoPopUp() const { return m_userBar.GetPlayerInfoPopUp(); }

    // The bottom bar.
    void OnHideMenuMainButton() { m_bottomBar.StartHide(); }
    void OnShowMenuMainButton() { m_bottomBar.StartShow(); }
    void HideMenuMainButton() { m_bottomBar.StepHide(); }  // one step of the slide down
    void ShowMenuMainButton() { m_bottomBar.StepShow(); }  // one step of the slide up
    bool IsBarShown() const { return m_bottomBar.IsShown(); }
    bool IsBarMoving() const { return m_bottomBar.IsMoving(); }
    CCMenuAnime* GetBottomBar() const { return m_pBottomBar; }

    // The scene asks to leave (1 main-menu scene, 2 battle, 3 duel replay).
    void OnChangeScene(int target);
    bool IsChangeScene() const { return m_bChangeScene; }
    int GetTargetScene() const { return m_nTargetScene; }

    void DrawRect();
    // Once per frame, in this order: the scrolling list, the answer clock, every menu, the power countdown
    // and the send-failed box, power regeneration, the bar slide, the rolling numbers, one received packet,
    // the daily reset, the broadcast and tip queues (once input is open), and the user bar when the model
    // changed.
    void FixedUpdate();

    // Button handlers.
    void CallBackFunc_Adds(CCTransform* sender);
    void CallBackFunc_VipButton(CCTransform* sender) {}
    void CallBackFunc_VipOkButton(CCTransform* sender);
    void CallBackFunc_VipCancelButton(CCTransform* sender);
    void updateVipInfo() { m_userBar.updateVipInfo(); }

    // Requests: the logic client's result code (1 queued, 2 written, 255 held for the re-login answer,
    // negative on failure).
    int SendPacket(SocketPacket* packet, bool await) { return m_road.SendPacket(packet, await); }
    void ResendFailPack() { m_road.ResendFailPack(); }
    // Keeps the copy as the held packet and shows the send-failed box.
    void SetSendFail(SocketPacket* copy) { m_road.SetSendFail(copy); }
    // The answer clock, once a frame: after 30000 ms without an answer the connection is dropped and the
    // time-out box shows; then the box's own frame (its scale-in).
    void OnTimeOut() { m_road.OnTimeOut(); }
    CCSendFailPopup* GetSendFailPopup() const { return m_road.GetSendFailPopup(); }
    CCSendTimeOutPopup* GetSendTimeOutPopup() const { return m_road.GetSendTimeOutPopup(); }
    void HideConnectPanel() { m_road.HideConnectPanel(); }
    void OnHideConnectPanel() { HideConnectPanel(); }
    bool IsConnectShown() const { return m_road.IsConnectShown(); }
    bool IsAwaitingAnswer() const { return m_road.IsAwaitingAnswer(); }
    uint64_t GetAnswerClock() const { return m_road.GetAnswerClock(); }
    const SocketPacket* GetHeldPacket() const { return m_road.GetHeldPacket(); }
    CCConnectQuery* GetMaintainQuery() const { return m_pMaintainQuery; }
    CCWarnPanel* GetNewVersionPanel() const { return m_pNewVersionPanel; }

    // What the time-out box's OK runs.
    template <class T>
    void SetSendCallFunc(T* target, void (T::*fn)()) {
        SetSendCallFunc(live_object::Bind(target, fn));
    }
    void SetSendCallFunc(std::function<void()> call) { m_road.SetSendCallFunc(std::move(call)); }
    // Without an action the party menu shows.
    void SendCallFunc();
    bool HasSendCallFunc() const { return m_road.HasSendCallFunc(); }
    // Run once after the next refresh answer.
    template <class T>
    void SetRecvUpdataCallFunc(T* target, void (T::*fn)()) {
        m_road.SetRecvUpdataCallFunc(live_object::Bind(target, fn));
    }
    void RecvUpdataCallFunc() { m_road.RecvUpdataCallFunc(); }

    // The user-information refresh (command 18) of the sections of a mask, then the target menu.
    void SendUpdateUserInfo(uint32_t mask, const std::string& targetId);
    void SendUpdateUserInfo();
    void SetRefresh(uint32_t mask, const std::string& targetId) {
        m_unRefreshMask = mask;
        m_strRefreshTarget = targetId;
    }
    uint32_t GetRefreshMask() const { return m_unRefreshMask; }
    const std::string& GetRefreshTarget() const { return m_strRefreshTarget; }
    void RecvUpdateUserInfo(SocketPacket* packet);
    void OnChangeCallFuncScene();

    // Received packets: the logic client's callback, and the central dispatch.
    static void RunRecvLogic(SocketPacket* packet, void* manager);
    void UpdateRecvPacket(SocketPacket* packet);
    void SendSoldierUpgrade(int bagId);
    void RecvSoldierUpgrade(SocketPacket* packet);
    void SendAddFriends(const std::vector<std::string>& ids);
    void RecvAddFriends(SocketPacket* packet);
    void RecvNiceUser(SocketPacket* packet);

    // The daily reset, once a frame: 30 minutes after local midnight the connection is dropped, so that the
    // next request connects and logs in again.
    void RunUpdateUserInfo();
    // The new-version panel's OK: the process ends.
    void OnButtonEnded(CCTransform* sender);
    // Logout: back to the login scene with the settings reset.
    void OnLogoutChangeScene();

private:
    void CreateMenus();
    void RegisterMenus();
    void SetMainButtonsEnabled(bool enabled);
    void RunMarquee();
    void RunSynthesisTip();
    void RemoveLayerFromScene(engine::Node* layer);

    std::map<int, CCGameLayer*> m_mapLayer;  // the layers belong to the scene
    CCMenuButtonList* m_pMenuList = nullptr;
    CCBagList* m_pBagList = nullptr;
    CCTransform* m_pMenuBack = nullptr;
    CCMenuAnime* m_pTitlePanel = nullptr;
    CGuideLayer* m_pGuideLayer = nullptr;  // retained while the manager lives
    CLockLayer* m_pLockLayer = nullptr;
    CLockLayer_1* m_pLockLayer1 = nullptr;
    float m_fTitlePanelX = 0;
    std::string m_strCurMenuId;
    bool m_bChangeScene = false;
    int m_nTargetScene = 0;
    uint32_t m_unRefreshMask = 0;
    std::string m_strRefreshTarget = "PARTY";
    int m_nShortRefreshRetries = 0;  // refreshes asked again in a row after cut-short answers
    CBroadcastPanel* m_pBroadcastPanel = nullptr;
    CCMonthRewardPanel* m_pMonthRewardPanel = nullptr;
    CCWarnBagFullPopup* m_pBagFullPopup = nullptr;  // the "ADD_BAG" menu's; not owned
    MessageTipTransform* m_pMessageTip = nullptr;
    MarqueeNodeTransfrom* m_pMarquee = nullptr;
    std::map<std::string, CCGameMenu*> m_mapMenus;    // owned
    std::map<std::string, CCGameMenu*> m_mapCreated;  // made by CreateMenus, until RegisterMenus
    std::map<std::string, CResTable*> m_mapTable;     // not owned
    CCMenuAnime* m_pBottomBar = nullptr;
    CCMenuAnime* m_pBottomRoll = nullptr;
    std::map<std::string, CCMenuMainButton*> m_mapMainButton;  // children of the bottom bar
    CCMenuUnderlying* m_pUnderlying = nullptr;
    std::string m_strLastMoveInId;
    SGameUserInfo* m_pUserInfoRecord = nullptr;  // the model's player record; not owned
    std::vector<std::string> m_vecHideMainButtonKey;
    bool m_bInputOpen = false;
    MenuBottomBar m_bottomBar{[this](bool enabled) { SetMainButtonsEnabled(enabled); }};
    MenuUserBar m_userBar{this};
    MenuRequestRoad m_road{this};
    CCConnectQuery* m_pMaintainQuery = nullptr;
    CCWarnPanel* m_pNewVersionPanel = nullptr;
};

template <class Grid>
void MenuManger::InitMenuList(const std::vector<Grid*>& grid, bool tight) {
    if (!m_pMenuList) return;
    m_pMenuList->RemoveOldButton();
    if (grid.empty()) return;
    m_pMenuList->InitListButton(grid, tight);
    MoveInList(0, 0);
}
