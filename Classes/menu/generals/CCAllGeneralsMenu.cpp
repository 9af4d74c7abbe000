/*
 * Builds a catalogue from the general-info table once and then marks entries as the player obtains
 * generals. InitMenu makes a record and a button for each usable row, keeps them by id in
 * m_mapEntry and lines the buttons up in m_vecButtons. On each entry to the menu GetBagGeneral
 * marks what is new before the buttons are shown and handed to the manager's list; leaving hides
 * everything again. A touch is traced back from the button to its record, which the card displays.
 */
#include "menu/generals/CCAllGeneralsMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/numbers/CCLabelAtlasNDM.h"

namespace {
constexpr int kPaperZ = 10;
constexpr float kTitleSlide = 0.35f;

// The map starts at '/', the character just before '0' in ASCII, so the slash and the digits
// follow each other: '/' is cell 0 and '7' is cell 8.
SLabelAtlasInfo GridFont() {
    SLabelAtlasInfo info;
    info.strMapFile = "BagTagNum";
    info.itemWidth = 20;
    info.itemHeight = 30;
    info.startChar = '/';
    return info;
}
}  // namespace

CCAllGeneralsMenu* CCAllGeneralsMenu::create(MenuManger* manager) {
    auto* menu = new CCAllGeneralsMenu();
    menu->InitMenu(manager);
    return menu;
}

CCAllGeneralsMenu::~CCAllGeneralsMenu() {
    // Each button is in both containers, so buttons are freed through the list alone and the map
    // loop frees only the records.
    for (CCGeneralGridButton* button : m_vecButtons) delete button;
    m_vecButtons.clear();
    for (auto& entry : m_mapEntry) delete entry.second.m_pGeneral;
    m_mapEntry.clear();
    delete m_pCard;
    delete m_pReturn;
    delete m_pPaper;  // with the count
}

bool CCAllGeneralsMenu::SortGeneralsNoIndex(const SUserGeneralInfo* a, const SUserGeneralInfo* b) {
    return a->m_nGeneralIndex < b->m_nGeneralIndex;
}

void CCAllGeneralsMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* listLayer = manager ? manager->GetLayer(EPRIORITY_UI_500) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (layer) {
        m_pTitle = CCMenuAnime::create("MainOther", "TitleAllGenerals.png", layer, false);
        CCMenuAnime* panel = manager->GetTitlePanel();
        // Without a title panel the title goes to the middle of the window at 90% of its height,
        // and the zero height puts the back button level with it. With a panel 1000 wide centred
        // at 500, the button sits at x = 100.
        const float pw = panel ? panel->GetWidth() : win.width, ph = panel ? panel->GetHeight() : 0;
        const float px = panel ? manager->GetTitlePanelX() : win.width * 0.5f;
        const float py = panel ? panel->GetPositionY() : win.height * 0.9f;
        if (m_pTitle) m_pTitle->SetPosition(px, py);
        if (auto* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer)) {
            back->OnInit(this, "LOTTERY");
            back->SetPosition(px - 0.4f * pw, py + 0.09f * ph);
            m_pReturn = back;
        }
        if ((m_pPaper = CCMenuAnime::create("MainBag", "MainBagPaper.png", layer, false))) {
            m_pPaper->SetPosition(win.width * 0.2f, win.height * 0.8f);
            m_pPaper->SetZOrder(kPaperZ);
            if ((m_pGridNum = CCLabelAtlasNDM::create(GridFont(), "/", layer, 3)))
                m_pPaper->AddChildTransform("GridNum", m_pGridNum);
        }
    }
    std::vector<SUserGeneralInfo*> records;
    for (const auto& row : CGameTable::s_gameTable.m_GeneralInfo.GetStrData()) {
        const auto* info = static_cast<const CGeneralInfoTable*>(row.second);
        if (!info || info->m_nGeneralIndex <= 0) continue;
        SUserGeneralInfo* g = GameInfo::TestCreateGeneralInfo(info->m_strID, false);
        if (!g) {
            engine::log("---CCAllGeneralsMenu::Init: no general %s", info->m_strID.c_str());
            continue;
        }
        // Set before the GeneralAttribute call, so that it works on a level-1 record.
        g->m_nLevel = 1;
        GameInfo::GeneralAttribute(g);
        // The sort below compares records, not table rows, so the catalogue number is copied into
        // the record.
        g->m_nGeneralIndex = info->m_nGeneralIndex;
        CCGeneralGridButton* button = listLayer ? CCGeneralGridButton::create(listLayer) : nullptr;
        if (button) {
            button->OnInit(this, "");
            button->SetNoIndex(info->m_nGeneralIndex);
            button->OnEmpty();
            button->SetGeneral(g);
            // The selected state stands for a general not yet obtained; SetGeneralShow calls
            // OnUnselect once the player has had it.
            button->OnSelect();
            button->OnHide();
        }
        // Stored even when there is no list layer and so no button; the entry still counts in the
        // total.
        SEntry& entry = m_mapEntry[info->m_strID];
        entry.m_pGeneral = g;
        entry.m_pButton = button;
        records.push_back(g);
    }
    // The map is ordered by id as text, where "10" comes before "9", so the display order needs
    // its own sort. Equal catalogue numbers keep the order of the table.
    std::stable_sort(records.begin(), records.end(), SortGeneralsNoIndex);
    for (const SUserGeneralInfo* g : records) {
        // Relies on the record carrying the same id as its row; for an unknown id operator[] would
        // add an empty entry and raise the total.
        const SEntry& entry = m_mapEntry[g->m_strGeneralId];
        if (entry.m_pButton) m_vecButtons.push_back(entry.m_pButton);
    }
    m_pCard = CCGeneralCheckPopup::create(this, false, true, false, false, false, false);
    AddChild("AllGeneralsMenu_Titile", m_pTitle);
    AddChild("AllGeneralsMenu_Return", m_pReturn);
    AddChild("CCSmeltBagMenu_Paper", m_pPaper);
    ShowNodes(false);
}

// Finds the id of each button by searching the map, so entries without a button are left out. The
// cost is buttons times entries.
std::vector<std::string> CCAllGeneralsMenu::GetOrder() const {
    std::vector<std::string> out;
    for (const CCGeneralGridButton* button : m_vecButtons)
        for (const auto& entry : m_mapEntry)
            if (entry.second.m_pButton == button) out.push_back(entry.first);
    return out;
}

const CCAllGeneralsMenu::SEntry* CCAllGeneralsMenu::GetEntry(const std::string& id) const {
    auto it = m_mapEntry.find(id);
    return it == m_mapEntry.end() ? nullptr : &it->second;
}

void CCAllGeneralsMenu::ShowNodes(bool shown) {
    // The title is kept under the base's type, so the cast gives null if it is no CCMenuAnime; the
    // loop skips null widgets.
    for (CCMenuAnime* w :
         {dynamic_cast<CCMenuAnime*>(m_pTitle), static_cast<CCMenuAnime*>(m_pReturn), m_pPaper}) {
        if (!w) continue;
        if (shown)
            w->OnShow();
        else
            w->OnHide();
    }
    if (m_pGridNum) {
        if (shown)
            m_pGridNum->OnShow();
        else
            m_pGridNum->OnHide();
    }
}

bool CCAllGeneralsMenu::SetGeneralShow(std::string id) {
    auto it = m_mapEntry.find(id);
    // False both for an unknown id and for one already marked, which lets GetBagGeneral count each
    // entry once.
    if (it == m_mapEntry.end() || it->second.m_bShown) return false;
    SEntry& entry = it->second;
    entry.m_bShown = true;
    if (entry.m_pButton) {
        entry.m_pButton->SetGeneral(entry.m_pGeneral);
        entry.m_pButton->OnUnselect();
    }
    return true;
}

// The count carries over between visits: with 12 entries marked and 3 new ids in the list, only
// those 3 are added and the label gets 15 and the total. Ids are numbers here and text in the map,
// so they match only when the table writes them without leading zeros.
void CCAllGeneralsMenu::GetBagGeneral() {
    for (unsigned int id : GameInfo::s_gameInfo.m_userInfo.m_vecGotGeneral)
        if (SetGeneralShow(std::to_string(id))) ++m_nShown;
    if (m_pGridNum) m_pGridNum->SetValue(m_nShown, GetEntryCount());
}

void CCAllGeneralsMenu::OnMoveIn() {
    // Runs first, so that the buttons and the count are up to date when they appear.
    GetBagGeneral();
    ShowNodes(true);
    for (CCGeneralGridButton* button : m_vecButtons) button->OnShow();
    if (!m_pMenuManger) return;
    m_pMenuManger->InitMenuList(m_vecButtons, false);
    if (CCMenuAnime* panel = m_pMenuManger->GetTitlePanel()) {
        panel->OnShow();
        panel->OnButtonElasticMoveInX(kTitleSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCAllGeneralsMenu::OnMoveOut() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    if (m_pCard && m_pCard->IsShown()) m_pCard->OnHide();
    ShowNodes(false);
    for (CCGeneralGridButton* button : m_vecButtons) button->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        // Stopped before the panel is hidden, so that leaving within the 0.35 s slide does not let
        // it run on.
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

CCAllGeneralsMenu::SEntry* CCAllGeneralsMenu::Find(void* sender) {
    // Entries without a button hold null, so a null sender would match one of them. Other senders
    // are only compared by address and may be any widget.
    if (!sender) return nullptr;
    for (auto& entry : m_mapEntry)
        if (entry.second.m_pButton == sender) return &entry.second;
    return nullptr;
}

void CCAllGeneralsMenu::FixedUpdate() {
    if (m_pCard) m_pCard->FixedUpdate();
}

void CCAllGeneralsMenu::OnEnded(void* sender, std::string targetId) {
    if (SEntry* entry = Find(sender)) {
        // A touch on an entry ends here even when no card can be shown; only other senders, such
        // as the back button with its target id, reach the base class.
        if (!m_pCard || !entry->m_pGeneral) return;
        m_pCard->SetGeneralInfo(entry->m_pGeneral);
        m_pCard->OnMoveIn();
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}
