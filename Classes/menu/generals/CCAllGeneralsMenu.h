// The catalogue of every general ("ALL_GENERALS"): one numbered entry per general-info row with a catalogue
// number above 0, in catalogue order, each marked once the player has ever obtained that general. A touch
// shows the general's level-1 card, obtained or not.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"

class CCGeneralCheckPopup;
class CCGeneralGridButton;
class CCLabelAtlasNDM;
class CCMenuAnime;
class CCMenuClickButton;
struct SUserGeneralInfo;

class CCAllGeneralsMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "ALL_GENERALS";

    // One catalogue entry: whether the player has had the general, its level-1 record and its button.
    struct SEntry {
        bool m_bShown = false;
        SUserGeneralInfo* m_pGeneral = nullptr;    // owned by the menu
        CCGeneralGridButton* m_pButton = nullptr;  // owned by the menu
    };

    static CCAllGeneralsMenu* create(MenuManger* manager);
    ~CCAllGeneralsMenu() override;

    void FixedUpdate() override;  // the card's
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;

    // Marks the entries of every general the player has ever obtained.
    void GetBagGeneral();
    // True when the id has an entry that was not shown yet (it is shown now).
    bool SetGeneralShow(std::string id);
    SEntry* Find(void* sender);  // the entry whose button was touched
    int GetGeneralShow() const { return m_nShown; }
    int GetEntryCount() const { return static_cast<int>(m_mapEntry.size()); }
    static bool SortGeneralsNoIndex(const SUserGeneralInfo* a, const SUserGeneralInfo* b);

    // The general ids of the entries, in display order.
    std::vector<std::string> GetOrder() const;
    const SEntry* GetEntry(const std::string& id) const;
    CCGeneralCheckPopup* GetCard() const { return m_pCard; }
    CCLabelAtlasNDM* GetGridNum() const { return m_pGridNum; }

protected:
    CCAllGeneralsMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    void ShowNodes(bool shown);

    std::map<std::string, SEntry> m_mapEntry;
    std::vector<CCGeneralGridButton*> m_vecButtons;  // display order
    int m_nShown = 0;
    CCGeneralCheckPopup* m_pCard = nullptr;  // owned, as is every widget below (the title is the base's)
    CCMenuClickButton* m_pReturn = nullptr;
    CCMenuAnime* m_pPaper = nullptr;
    CCLabelAtlasNDM* m_pGridNum = nullptr;  // a keyed child of the paper
};
