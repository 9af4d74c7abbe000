// The choice of a friend's general as reinforcement before a campaign battle: one row per friend with a
// battle button, which begins the stage list's current stage with that friend (request 6 with the friend's
// user id), and the friend's leading general, which opens its card. The menu manager never creates it in
// this edition, and the after-refresh step builds no rows, so no screen shows it or sends its request.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCGeneralCheckPopup;
class CCGeneralHeadButton;
class CCMenuClickButton;
class CCMenuSortButton;
class CCMenuTopButton;
class CCMenuTopTitle;
class CCPaperStageButton;
class CCBattleSmallMenu;
class HttpResSprite;
struct SOtherUserInfo;

class CCReinforcementMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "REINFORCEMENT";
    static constexpr const char* kBackTarget = "BATTLE_SMALL";
    static constexpr const char* kPartyButton = "PARTY";
    static constexpr uint16_t kCmdBattleBegin = 6;
    static constexpr uint8_t kStatusOk = 1, kStatusPower = 2, kStatusLeaderPower = 3;
    static constexpr int kBattleScene = 2;
    static constexpr int kSortCount = 5;
    static constexpr SStatusWarning kPower = {kStatusPower, "MainPanelTitlePowerNotEnough",
                                              "SpecializationWarning_0006"};
    static constexpr SStatusWarning kAccount = {0, "MainPanelTitleManyAccount", "SpecializationWarning_0021"};
    static constexpr SStatusWarning kLeaderPower = {kStatusLeaderPower, "MainPanelTitleOutOfLeaderPower",
                                                    "SpecializationWarning_0065"};

    static CCReinforcementMenu* create(MenuManger* manager);
    CCReinforcementMenu();
    ~CCReinforcementMenu() override;
    void Init(MenuManger* manager);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;  // empties the shared list and deletes the rows
    void OnSelect(void* sender) override {}
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;
    void OnRecvPacket(SocketPacket* packet) override;

    // When the used-friend time has run out, a friends refresh (command 18, mask 0xF0000) first, with
    // GetReinforcement after it; otherwise GetReinforcement at once.
    void CheckReinforcement();
    // The after-refresh step: this edition builds no rows here.
    void GetReinforcement() {}
    // The row of one friend (its battle button and leading general), parked until ShowList; the old row of
    // the same record is replaced. Null without a layer or a record.
    CCPaperStageButton* CreateRow(SOtherUserInfo* record);
    // The rows in a sort order (SortOtherUserInfo) into the shared list.
    void ShowList(int sort);
    void SendBattleBegin();
    void RecvBattleBegin(SocketPacket* packet);
    // The five battle generals from the current team, with the battle-begin log lines.
    void UpdateInfo();
    // The friend of a row, of a row's "StagePaperBattle" button or of a row's "GeneralHead"; null otherwise.
    SOtherUserInfo* FindUserInfo(const CCListButton* row) const;
    SOtherUserInfo* FindUserInfo(const CCMenuClickButton* battle) const;
    SOtherUserInfo* FindUserInfo(const CCGeneralHeadButton* head) const;
    void DelList();
    void ResetSoldierInfo() {}

    const std::map<SOtherUserInfo*, CCPaperStageButton*>& GetRows() const { return m_mapUserRow; }
    unsigned int GetChosenId() const { return m_unChosenId; }
    uint8_t GetSentOnce() const { return m_bySentOnce; }
    int GetSortIndex() const { return m_nSortIndex; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }
    CCGeneralCheckPopup* GetCard() const { return m_pCard; }
    CCMenuTopButton* GetBackButton() const { return m_pBackButton; }

private:
    CCBattleSmallMenu* StageList() const;
    void ShowParts(bool show);
    // The chosen friend's id, name and level kept in the model for the battle.
    void KeepReinforcement();
    // A record that is still one of the model's friends (a refresh replaces them all).
    static bool IsFriend(const SOtherUserInfo* record);

    std::map<SOtherUserInfo*, CCPaperStageButton*> m_mapUserRow;  // rows owned
    std::map<CCListButton*, HttpResSprite*> m_mapRowPhoto;        // photos retained while their row lives
    unsigned int m_unChosenId = 0;  // the chosen friend, by user id: a refresh may replace the records
    uint8_t m_bySentOnce = 0;
    CCMenuWarnings m_warnings;
    CCGeneralCheckPopup* m_pCard = nullptr;     // owned
    CCMenuTopTitle* m_pTopTitle = nullptr;      // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;   // owned by the manager's title panel
    CCMenuSortButton* m_pSortButton = nullptr;  // owned by the manager's menu back
};
