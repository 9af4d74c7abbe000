// The user bar at the top of the main-menu scene: its frame with the player's name, level, gold, premium
// currency and power (with the regeneration countdown), the experience and power bars, the three add
// buttons, the VIP button with its two panels, the player-info button with the player card, and the
// lottery button's tip number. It shows the client model's player record and regenerates power between
// server updates. The buttons call the manager's handlers.
#pragma once
#include <cstdint>
#include <string>

class CCBagList;
class CCButtonClickCB;
class CCEmptyButtonCB;
class CCAnimeEx;
class CCBloodBar;
class CCFontShadowEx;
class CCGameLayer;
class CCLabelAtlasNDM;
class CCLabelAtlasNumber;
class CCLabelAtlasTNM;
class CCMenuAnime;
class CCPlayerInfoPopUp;
class CCWarnPanel;
class MenuManger;

class MenuUserBar {
public:
    static constexpr long kPowerRollStepMs = 40;
    static constexpr int kTipLotteryFriendPoints = 100;  // what one draw of each lottery costs
    static constexpr int kTipLotteryPremium = 280;
    static constexpr int kTipLotteryDuelPoints = 100;
    static constexpr int kBagPerLevel = 5;

    explicit MenuUserBar(MenuManger* manager) : m_pManager(manager) {}
    ~MenuUserBar() { DeleteWidgets(); }
    MenuUserBar(const MenuUserBar&) = delete;
    MenuUserBar& operator=(const MenuUserBar&) = delete;

    // Building, in the shell's order: the player card and the bar's frame at the top of the window; the VIP
    // button and panels; the numbers, the buttons and the bars.
    void CreateFrame(CCGameLayer* panels, CCGameLayer* shell);
    void CreateVip(CCGameLayer* panels, CCGameLayer* shell);
    void CreateWidgets(CCGameLayer* shell);
    // The record's values at once, without rolling, and the power countdown.
    void InitUserInfo();
    void DeleteWidgets();

    void UpdateUserInfo();
    // Gold, premium currency, the bag's capacity by the record's bag size, and the tips.
    void UpdateNumberInfo(CCBagList* bag);
    void UpdateTipNum();
    void AddUserPower();
    void SetPowerCD(int seconds);
    bool CheckUserPowerCD();
    void CheckUserTimePowerCD();
    void updateVipInfo();
    bool IsVip() const { return m_byVip != 0; }
    void SetUserInfoCanTouch(bool on);
    void ShowAddButton(bool show);

    // The frame's steps, at the manager's places in it.
    void FixedUpdatePowerCD();
    void RegeneratePower();  // when the countdown has run out
    void RollNumbers();

    CCMenuAnime* getMenuUserInfo() const { return m_pUserInfo; }
    CCLabelAtlasTNM* GetPowerCD() const { return m_pPowerCD; }
    CCLabelAtlasNDM* GetPowerNumber() const { return m_pPowerNumber; }
    CCLabelAtlasNumber* GetLevelNumber() const { return m_pLevelNumber; }
    CCLabelAtlasNumber* GetMoneyNumber() const { return m_pMoneyNumber; }
    CCLabelAtlasNumber* GetRmbNumber() const { return m_pRmbNumber; }
    CCEmptyButtonCB* GetPlayerInfoButton() const { return m_pPlayerInfoButton; }
    CCButtonClickCB* GetAddButton(int index) const;  // 0 power, 1 premium, 2 gold
    CCPlayerInfoPopUp* GetPlayerInfoPopUp() const { return m_pPlayerInfoPopUp; }
    CCWarnPanel* GetVipYesPanel() const { return m_pVipYesPanel; }
    CCWarnPanel* GetVipNoPanel() const { return m_pVipNoPanel; }

private:
    MenuManger* m_pManager;
    uint8_t m_byVip = 0;
    CCMenuAnime* m_pUserInfo = nullptr;
    CCEmptyButtonCB* m_pVipButton = nullptr;  // child of the bar
    CCMenuAnime* m_pVipPicture = nullptr;     // child of the VIP button
    CCAnimeEx* m_pVipLight = nullptr;         // child of the VIP button
    CCWarnPanel* m_pVipYesPanel = nullptr;
    CCWarnPanel* m_pVipNoPanel = nullptr;
    CCEmptyButtonCB* m_pPlayerInfoButton = nullptr;  // child of the bar
    CCButtonClickCB* m_pAddPower = nullptr;          // children of the bar
    CCButtonClickCB* m_pAddRmb = nullptr;
    CCButtonClickCB* m_pAddMoney = nullptr;
    CCFontShadowEx* m_pNameLabel = nullptr;        // children of the bar
    CCLabelAtlasTNM* m_pPowerCD = nullptr;         //
    CCLabelAtlasNDM* m_pPowerNumber = nullptr;     //
    CCLabelAtlasNumber* m_pLevelNumber = nullptr;  //
    CCLabelAtlasNumber* m_pMoneyNumber = nullptr;  //
    CCLabelAtlasNumber* m_pRmbNumber = nullptr;    //
    CCBloodBar* m_pExpBar = nullptr;
    CCBloodBar* m_pPowerBar = nullptr;
    CCPlayerInfoPopUp* m_pPlayerInfoPopUp = nullptr;
    bool m_bAddButtonShown = false;
    int32_t m_nPowerCDStart = 0;
    bool m_bNoIntervalLogged = false;
};
