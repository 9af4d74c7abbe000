// The fragment bag ("CHIP_BAG"): one row per fragment that the player holds, highest count first, with its
// count of the needed count and a synthesis button that is active once the count reaches the needed count.
// Rows are keyed by fragment id and look their fragment up in the player record at each use.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"

class CCMenuClickButton;
class CCMenuOnSelectButton;
class CCPaperStageButton;
class CCWarnInfoPopup;
class UITable;
struct SGeneralFragmentInfo;

class CCChipBagMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "CHIP_BAG";
    static constexpr uint16_t kPvPInfoCommand = 44;
    static constexpr uint8_t kSynthesising = 1;
    static constexpr float kRowHeight = 0.85f;  // of the row picture's height

    static CCChipBagMenu* create(MenuManger* manager);
    ~CCChipBagMenu() override;

    void FixedUpdate() override;  // its popup
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnShow();
    void OnHide();
    void OnSelect(void* sender) override;  // a row's synthesis button
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void CreateList();
    void DelList();
    void HideList();
    void GotoMenu(const char* id);
    static bool SortByCount(const SGeneralFragmentInfo* a, const SGeneralFragmentInfo* b);
    static bool SortByState(const SGeneralFragmentInfo* a, const SGeneralFragmentInfo* b);
    void SendGetPvPInfo();
    void RecvGetPvPInfo(SocketPacket*) {}

    // The fragment chosen for synthesis (0 when none).
    unsigned int GetChosen() const { return m_unChosen; }
    // The fragment ids of the rows, in list order.
    const std::vector<unsigned int>& GetRowIds() const { return m_vecRowId; }
    CCPaperStageButton* GetRow(unsigned int fragmentId) const;
    CCMenuOnSelectButton* GetSynthButton(unsigned int fragmentId) const;
    CCWarnInfoPopup* GetNoFragmentPopup() const { return m_pNoFragment; }
    UITable* GetTable() const { return m_pTable; }

protected:
    CCChipBagMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);

    unsigned int m_unChosen = 0;
    std::vector<unsigned int> m_vecRowId;                      // fragment ids, in list order
    std::map<CCPaperStageButton*, unsigned int> m_mapRowId;    // row -> fragment id
    std::map<unsigned int, CCMenuOnSelectButton*> m_mapSynth;  // fragment id -> its row's button (a child)
    UITable* m_pTable = nullptr;                               // owned
    CCMenuClickButton* m_pReturn = nullptr;                    // owned
    CCWarnInfoPopup* m_pNoFragment = nullptr;                  // owned
};
