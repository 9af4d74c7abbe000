// The duel menu ("DUEL"), reached from the main button bar: asks the server for the duel ranking and the
// number of duels left (command 70), shows that number, lists the entries of the "MenuDuel" table, and opens
// the rank board and the rules panel over itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "model/RankRecords.h"

class CCFontShadowEx;
class CCGameLayer;
class CGamePopupPanel;
class CCGameRankHeroBattle;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuOnEndedButton;
class CCMenuTopTitle;
class CCPaperStageButton;

class CCDuelMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "DUEL";
    static constexpr const char* kRankTarget = "DUEL_RANK";  // the row that opens the rank board
    static constexpr uint16_t kCmdGetPvpRank = 70;

    static CCDuelMenu* create(MenuManger* manager);
    ~CCDuelMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendGetPvpRank();
    void RecvGetPvpRank(SocketPacket* packet);
    void onMoveInTwo();                                // the screen, once the ranking has arrived
    void UpdateInfo();                                 // the count label
    int getDuelCount() const { return m_nDuelCount; }  // duels left, from the last successful answer 70

    bool IsMoveIn() const { return m_bMoveIn; }
    CCMenuAnime* GetInfoPanel() const { return m_pInfoPanel; }
    CCLabelAtlasNumber* GetCountLabel() const { return m_pCount; }
    CCMenuOnEndedButton* GetLookButton() const { return m_pLook; }
    CGamePopupPanel* GetRulesPanel() const { return m_pRules; }
    CCGameRankHeroBattle* GetRankBoard() const { return m_pRankBoard; }
    CCMenuTopTitle* GetTopTitle() const { return m_pTopTitle; }
    const std::vector<CCPaperStageButton*>& GetRows() const { return m_vecRow; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }

protected:
    CCDuelMenu() : m_warnings(this) {}  // takes its id once the ranking has arrived

private:
    void InitMenu(MenuManger* manager);
    void CreateRows(CCGameLayer* list);

    bool m_bMoveIn = false;
    int m_nDuelCount = 0;
    CCMenuAnime* m_pInfoPanel = nullptr;           // owned; a child of the menu area
    CCLabelAtlasNumber* m_pCount = nullptr;        // a child of the panel
    CCMenuOnEndedButton* m_pLook = nullptr;        // owned
    CGamePopupPanel* m_pRules = nullptr;           // owned
    CCGameRankHeroBattle* m_pRankBoard = nullptr;  // owned
    CCMenuTopTitle* m_pTopTitle = nullptr;         // owned; a child of the title panel
    std::vector<CCPaperStageButton*> m_vecRow;     // owned, with their labels; also the menu's list rows
    CCMenuWarnings m_warnings;                     // the not-unlocked box
};
