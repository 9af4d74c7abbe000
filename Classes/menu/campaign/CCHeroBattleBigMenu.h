// The hero-stage map, registered under "BATTLE_HERO_BIG" (the second tab of the map's strip): single stages
// outside the chapters that open once the player reaches a level and holds a grade of a given campaign
// stage. Each card shows the stage's name, its stars or a "new" mark, and a rank button that fetches the
// stage's ranking (command 69) into the rank board. Selecting a card opens the stage info box, whose buttons
// start the battle (command 6) or sweep the stage (command 68) as the campaign stage list does.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/SSmallMapLevInfo.h"

class CCGameRankHeroBattle;
class CCLevWatchPopup;
class CCPaperStageButton;
class CleanOutPopUp;
class CMapLevelTable;
class UITable;

class CCHeroBattleBigMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_HERO_BIG";
    static constexpr const char* kStageType = "StageHero";
    static constexpr uint16_t kCmdBattleBegin = 6;
    static constexpr uint16_t kCmdCleanOut = 68;
    static constexpr uint16_t kCmdHeroRank = 69;
    static constexpr uint8_t kStatusOk = 1, kStatusPower = 2, kStatusQuiet = 3, kStatusLimit = 4;
    static constexpr uint8_t kSweepStatusLimit = 3;
    static constexpr int kSweepGrade = 4;
    static constexpr int kBattleScene = 2;

    static const SStatusWarning kNoHeroStage, kLimit;
    static constexpr SStatusWarning kPower = CCBattleSmallMenu::kPower;
    static constexpr SStatusWarning kPowerCeiling = CCBattleSmallMenu::kPowerCeiling;
    static constexpr SStatusWarning kAccount = CCBattleSmallMenu::kAccount;
    static constexpr SStatusWarning kSweepStars = CCBattleSmallMenu::kSweepStars;
    static constexpr SStatusWarning kSweepCard = CCBattleSmallMenu::kSweepCard;

    static CCHeroBattleBigMenu* create(MenuManger* manager);
    CCHeroBattleBigMenu();
    ~CCHeroBattleBigMenu() override;
    void Init(MenuManger* manager);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    virtual void OnShow();
    virtual void OnHide();

    void InitStages();
    // Opens every waiting hero stage that now passes the unlock rule.
    void CheckStages();
    void AddOpenStage(const CMapLevelTable& row);
    // The player level reaches the row's unlock level and the player holds a grade of its unlock stage.
    static bool IsOpen(const CMapLevelTable& row);
    bool isBattleLimit();

    // Look-ups; each null when none.
    SSmallMapLevInfo* FindStageInfo(const void* card);
    SSmallMapLevInfo* FindStageInfo(const std::string& id);
    SSmallMapLevInfo* FindStageInfoRank(const void* button);
    CCPaperStageButton* FindCard(const std::string& id);

    void SendBattleBegin();
    void RecvBattleBegin(SocketPacket* packet);
    void UpdateInfo();
    void SendBattleClearOut();
    void RecvBattleClearOut(SocketPacket* packet);
    void SendGetHeroMapRank();
    void RecvGetHeroMapRank(SocketPacket* packet);

    uint8_t GetResend() const { return m_byResend; }
    const std::string& GetRankStageId() const { return m_strRankId; }
    size_t GetWaitingCount() const { return m_vecWaiting.size(); }
    CCLevWatchPopup* GetLevWatchPopup() const { return m_pLevWatch; }
    CleanOutPopUp* GetCleanOutPopUp() const { return m_pCleanOut; }
    CCGameRankHeroBattle* GetRankPopup() const { return m_pRank; }
    UITable* GetTable() const { return m_pTable; }
    CCMenuWarnings& Warnings() { return m_warnings; }
    bool IsShown() const { return m_bShown; }  // moved in and not out

private:
    struct SCard {
        std::unique_ptr<SSmallMapLevInfo> stage;
        CCPaperStageButton* card = nullptr;  // owned, with its parts
    };
    CCPaperStageButton* MakeCard(const SSmallMapLevInfo& stage);
    void ShowCard(const SCard& entry);
    bool CheckSweep(const SSmallMapLevInfo& stage);

    std::vector<SCard> m_vecCard;                     // the opened stages, in opening order
    std::vector<const CMapLevelTable*> m_vecWaiting;  // the hero rows not opened yet
    UITable* m_pTable = nullptr;                      // owned
    CCLevWatchPopup* m_pLevWatch = nullptr;           // owned
    CleanOutPopUp* m_pCleanOut = nullptr;             // owned
    CCGameRankHeroBattle* m_pRank = nullptr;          // owned
    CCMenuWarnings m_warnings{this};
    uint8_t m_byResend = 0;
    bool m_bShown = false;
    std::string m_strRankId;  // the stage of the last rank request
};
