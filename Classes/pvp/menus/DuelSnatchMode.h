// The duel opponents ("DUEL_RIVAL"): asks the server for opponents (command 37), lists them by rank, and on
// an opponent's duel button asks the server to fight that opponent (command 40). The server decides the
// whole fight; a successful answer stores it in the player record and asks for the duel replay scene.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "model/RankRecords.h"
#include "model/SUserGeneralInfo.h"

class CCGameLayer;
class CCMenuTopButton;
class CCMenuTopTitle;
class CCPaperStageButton;

class DuelSnatchMode : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "DUEL_RIVAL";
    static constexpr uint16_t kCmdDuelSearch = 37;
    static constexpr uint16_t kCmdDuel = 40;
    static constexpr int kReplayScene = 3;  // the transition scene's selector of the duel replay
    // Kinds of the two-button warning: what its OK does.
    enum EWarnKind {
        kWarnNone = 0,
        kWarnRankClosed = 2,
        kWarnBuyDuel = 3,
        kWarnTargetSafe = 4,
        kWarnNoRmb = 5
    };

    // The warnings of the answers, by title and text key.
    static constexpr SStatusWarning kRankClosed = {2, "MainPanelRankClose", "SpecializationWarning_0109"};
    static constexpr SStatusWarning kDuelTimes = {3, "MainPanelTitleDuelTimes", "SpecializationWarning_0043"};
    static constexpr SStatusWarning kNoDuelLeft = {3, "MainPanelDuelTimeEnough",
                                                   "SpecializationWarning_0070"};
    static constexpr SStatusWarning kTargetSafe = {4, "MainPanelTitleSafe", "SpecializationWarning_0050kao"};
    static constexpr SStatusWarning kNoRmb = {5, "MainPanelTitleRMB", "SpecializationWarning_0007"};
    static constexpr SStatusWarning kNetworkWeak = {0, "MainPanelTitleNetworkWeak",
                                                    "SpecializationWarning_0017"};
    static constexpr SStatusWarning kNoOpponent = {0, "MainPanelNoPvpPlayer", "SpecializationWarning_0121"};

    static DuelSnatchMode* create(MenuManger* manager);
    ~DuelSnatchMode() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendDuelSearch();
    void RecvDuelSearch(SocketPacket* packet);
    // Ascending rank; equal ranks keep the server's order.
    static void SortByRank(std::vector<SPvpRankShowInfo>& records);
    void UpdateInfo();  // the rows, rebuilt from the records
    void OnShow();
    bool CheckDuelDuelCount();  // false (with the buy warning) when no duel is left
    void SendDuel();
    void RecvDuel(SocketPacket* packet);
    void BackToMenuDuel();  // what a lost answer to the search runs

    const std::vector<SPvpRankShowInfo>& GetRecords() const { return m_vecRecord; }
    const std::vector<CCPaperStageButton*>& GetRows() const { return m_vecRow; }
    const std::string& GetTarget() const { return m_strTarget; }
    uint8_t GetBuyFlag() const { return m_byBuy; }
    int GetWarnKind() const { return m_nWarnKind; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }
    CCMenuTopTitle* GetTopTitle() const { return m_pTopTitle; }
    CCMenuTopButton* GetBackButton() const { return m_pBack; }

protected:
    DuelSnatchMode() : m_warnings(this) { m_strMenuId = kMenuId; }

private:
    void InitWith(MenuManger* manager);
    void DelList();
    void CreateList();
    CCPaperStageButton* CreateRow(CCGameLayer* list);
    void FillRow(CCPaperStageButton* row, const SPvpRankShowInfo& record);
    static constexpr int kOneButton = -1;
    struct SFailureBox {
        int status;
        SStatusWarning box;
        int kind;  // of the two-button box, or kOneButton
    };
    // The box of a failed answer: its status's rule, else the not-unlocked box for 100, else `other`.
    void ShowFailure(uint8_t status, std::initializer_list<SFailureBox> rules, const SStatusWarning& other);
    void ShowTwoButtons(const SStatusWarning& warning, int kind);
    void ShowOneButton(const SStatusWarning& warning);

    std::vector<SPvpRankShowInfo> m_vecRecord;
    std::vector<CCPaperStageButton*> m_vecRow;                     // owned, with their children
    std::vector<std::unique_ptr<SUserGeneralInfo>> m_vecPortrait;  // the generals the portraits show
    std::string m_strTarget;  // the account of the last selected opponent
    uint8_t m_byBuy = 0;      // 1 only for the repeat that buys a duel
    int m_nWarnKind = kWarnNone;
    CCMenuWarnings m_warnings;
    CCMenuTopTitle* m_pTopTitle = nullptr;  // owned; a child of the title panel
    CCMenuTopButton* m_pBack = nullptr;     // owned; a child of the title panel
};
