// The stage list of one campaign chapter, registered under "BATTLE_SMALL": one card per stage in the
// manager's shared list with its name, lock, stars and "new" mark. Selecting a stage opens the stage info
// box, whose buttons start the battle (command 6) or sweep the stage (command 68) once the client's own
// checks pass (power, attempt limits, bag room, grade 4 and sweep cards). A battle that may begin fills the
// client model with what it needs and leaves for the battle scene through the transition scene.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/campaign/SSmallMapLevInfo.h"

class AnswerReader;
class CCLevWatchPopup;
class CCMenuTopButton;
class CCMenuTopTitle;
class CCPaperStageButton;
class CleanOutPopUp;
class CMapLevelTable;

class CCBattleSmallMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_SMALL";
    static constexpr const char* kStageType = "StageSmall";
    static constexpr const char* kTitleKey = "BattleSmall_Title";
    static constexpr float kNewFadeSeconds = 0.3f;
    static constexpr uint16_t kCmdBattleBegin = 6;
    static constexpr uint16_t kCmdCleanOut = 68;
    static constexpr uint8_t kStatusOk = 1, kStatusPower = 2, kStatusQuiet = 3, kStatusLimit = 4;
    static constexpr int kSweepGrade = 4;
    static constexpr int kBattleScene = 2;
    static constexpr int kTeamSlots = 5;

    // The boxes of the client's checks and of the battle begin and sweep statuses (the hero map shows the
    // same ones).
    static constexpr SStatusWarning kPower = {kStatusPower, "MainPanelTitlePowerNotEnough",
                                              "SpecializationWarning_0005"};
    static constexpr SStatusWarning kPowerCeiling = {0, "MainPanelTitlePowerCeiling",
                                                     "SpecializationWarning_0006"};
    static constexpr SStatusWarning kAccount = {0, "MainPanelTitleManyAccount", "SpecializationWarning_0021"};
    static constexpr SStatusWarning kSweepStars = {0, "MainPanelCleanOutStar", "SpecializationWarning_0098"};
    static constexpr SStatusWarning kSweepCard = {0, "MainPanelNotCleanupCard", "SpecializationWarning_0110"};

    static CCBattleSmallMenu* create(MenuManger* manager);
    CCBattleSmallMenu();
    ~CCBattleSmallMenu() override;
    void Init(MenuManger* manager);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    virtual void InitMapPaperStage();
    virtual void OnShow();
    virtual void OnHide();
    virtual void LoadMapLevel();

    // Look-ups; each null when none.
    SSmallMapLevInfo* FindMapInfo(const void* card);
    SSmallMapLevInfo* FindMapInfo(const std::string& id);
    CCPaperStageButton* FindPaperStageButton(const std::string& id);

    bool isBattleLimit();
    void SendBattleBegin();
    void RecvBattleBegin(SocketPacket* packet);
    void UpdateInfo();
    void SendBattleClearOut();
    void RecvBattleClearOut(SocketPacket* packet);

    const std::string& GetSelectId() const { return m_strSelectId; }
    uint8_t GetResend() const { return m_byResend; }
    CCLevWatchPopup* GetLevWatchPopup() const { return m_pLevWatch; }
    CleanOutPopUp* GetCleanOutPopUp() const { return m_pCleanOut; }
    CCMenuWarnings& Warnings() { return m_warnings; }
    bool IsShown() const { return m_bShown; }  // moved in and not out
    CCMenuTopButton* GetBackButton() const { return m_pBack; }
    CCMenuTopTitle* GetTopTitle() const;

protected:
    // The card of a stage row, with its parts, parked out of sight; null when the list layer is missing.
    CCPaperStageButton* MakeCard(const SSmallMapLevInfo& stage, const char* ownerId, bool withLock);
    // Shows one card from the player's grade of its stage.
    void ShowCard(SSmallMapLevInfo& stage, CCPaperStageButton* card, bool withLock);
    // The popup's stage checks before a sweep or a battle; true when the request may go.
    bool CheckSweep(const SSmallMapLevInfo& stage);
    bool CheckBattle(const SSmallMapLevInfo& stage);
    bool ShowBagFull();
    void OpenStage(SSmallMapLevInfo* stage, bool setSweep);
    const CMapLevelTable* SelectedChapterRow() const;
    // The top title from the chapter's title pictures: made on the first call, under the key; later calls
    // only change its pictures.
    void UpdateTitle(const CMapLevelTable& chapter, const char* key);

    std::vector<std::unique_ptr<SSmallMapLevInfo>> m_vecStage;
    std::map<const SSmallMapLevInfo*, CCPaperStageButton*> m_mapCard;  // owned cards
    CCMenuTopButton* m_pBack = nullptr;                                // owned
    std::string m_strSelectId;
    int m_nStageProgress = 0;
    uint8_t m_byResend = 0;
    CCLevWatchPopup* m_pLevWatch = nullptr;  // owned
    CleanOutPopUp* m_pCleanOut = nullptr;    // owned
    CCMenuWarnings m_warnings{this};
    std::string m_strLimitTitle, m_strLimitText;
    bool m_bShown = false;
};
