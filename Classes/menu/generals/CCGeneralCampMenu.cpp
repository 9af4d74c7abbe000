/*
 * Builds the camp's widgets once, hidden, and on each entry fills the bag grid with the generals
 * in the current sort order. The grid comes from the menu manager and is only borrowed: OnMoveIn
 * names this menu to it, ShowList fills it for both the entry and the sort button, and OnMoveOut
 * hides it. Presses arrive in OnEnded, which tries the tabs, then the grid's cards, then the base
 * class. The manager, the layer and the widgets may each be null, so the code tests them before
 * use.
 */
#include "menu/generals/CCGeneralCampMenu.h"

#include "engine/Director.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCBagTabs.h"
#include "menu/generals/CCPartyMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCGeneralCampPopup.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/numbers/CCLabelAtlasNDM.h"

namespace {
constexpr int kPaperZ = 10;
constexpr float kSortBelowBar = 0.32f;  // of the user bar's height, under the bar

// The strip's first glyph is '/', the character just before '0' in ASCII, so one strip serves both
// the digits and the separator between count and maximum.
SLabelAtlasInfo GridFont() {
    SLabelAtlasInfo info;
    info.strMapFile = "BagTagNum";
    info.itemWidth = 20;
    info.itemHeight = 30;
    info.startChar = '/';
    return info;
}
}  // namespace

CCGeneralCampMenu* CCGeneralCampMenu::create(MenuManger* manager) {
    auto* menu = new CCGeneralCampMenu();
    menu->InitMenu(manager);
    return menu;
}

CCGeneralCampMenu::~CCGeneralCampMenu() {
    delete m_pCard;
    delete m_pReturn;
    delete m_pTable;
    delete m_pSort;
    delete m_pPaper;  // with the count
}

// Without a layer only the card is made and the other widgets stay null. Places are fractions of
// the window: the return button stands at 0.5 - 0.425 = 0.075 of the width and 0.5 + 0.2875 =
// 0.7875 of the height.
void CCGeneralCampMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float w = win.width, h = win.height;
    if (layer) {
        if (auto* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer)) {
            back->OnInit(this, "PARTY");
            back->SetPosition(w * (0.5f - 0.425f), h * (0.5f + 0.575f * 0.5f));
            back->SetZOrder(1);
            m_pReturn = back;
        }
        if ((m_pTable = CCBagTabs::Create(this, layer))) {
            m_pTable->SetPosition(w * (0.5f - 0.05f), h * (0.5f + 0.575f * 0.5f));
            m_pTable->SetZOrder(1);
        }
        if ((m_pSort = CCMenuSortButton::create("MainBag", m_resSort[0].m_strFrame, layer))) {
            m_pSort->OnInit(this, "");
            // The fixed height serves only when there is no user bar. With a bar at y 600 and
            // height 100 and a button of height 40, the button goes to 600 - 32 - 20 = 548.
            float y = h * 0.8f;
            if (CCMenuAnime* bar = manager->getMenuUserInfo())
                y = bar->GetPositionY() - bar->GetHeight() * kSortBelowBar - m_pSort->GetHeight() * 0.5f;
            m_pSort->SetPosition(w * (0.5f + 0.325f), y);
        }
        if ((m_pPaper = CCMenuAnime::create("MainBag", "MainBagPaper.png", layer, false))) {
            m_pPaper->SetPosition(w * 0.2f, h * 0.8f);
            m_pPaper->SetZOrder(kPaperZ);
            if ((m_pGridNum = CCLabelAtlasNDM::create(GridFont(), "/", layer, 3)))
                m_pPaper->AddChildTransform("GridNum", m_pGridNum);
        }
    }
    m_pCard = CCGeneralCampPopup::create(this, false, true, true, true, true, true);
    AddChild("GeneralMenu_Ret", m_pReturn);
    AddChild("UITable", m_pTable);
    AddChild("GeneralCampMenu_Sort", m_pSort);
    AddChild("CCGeneralCampMenu_Paper", m_pPaper);
    ShowNodes(false);
}

// Switches the screen's standing widgets together. The card is left out because a press on a
// general opens it and OnMoveOut closes it. The count is switched on its own although it hangs on
// the paper.
void CCGeneralCampMenu::ShowNodes(bool shown) {
    m_bShown = shown;
    for (CCMenuAnime* w :
         {static_cast<CCMenuAnime*>(m_pReturn), static_cast<CCMenuAnime*>(m_pSort), m_pPaper}) {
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
    if (shown)
        CCBagTabs::Show(m_pTable, kMenuId);
    else if (m_pTable)
        m_pTable->OnHide();
}

void CCGeneralCampMenu::FixedUpdate() {
    if (m_pCard) m_pCard->FixedUpdate();
}

void CCGeneralCampMenu::OnDrawRect() {
    if (m_pCard) m_pCard->OnDrawRect();
}

void CCGeneralCampMenu::OnMoveIn() {
    // A material choice of the strengthen screen does not outlive a visit to the camp.
    if (auto* strengthen = m_pMenuManger
                               ? dynamic_cast<CCStrengthenMenu*>(m_pMenuManger->GetGameMenu("STRENGTHEN"))
                               : nullptr)
        strengthen->SetMaterials({});
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    // The count is read once per entry; sorting changes the order and not the number, so ShowList
    // leaves it alone.
    if (m_pGridNum && bag)
        m_pGridNum->SetValue(static_cast<int>(bag->GetCount()), static_cast<int>(bag->GetMaxCount()));
    ShowNodes(true);
    if (bag) bag->OnSetMenu(this, "");
    // Nothing here resets the sort index on leaving, so the grid comes back in the order last
    // used.
    ShowList(m_nSortIndex);
}

void CCGeneralCampMenu::ShowList(int sort) {
    // The second modulo brings negative values into range: -1 gives -1, then 5, while 6 wraps to
    // 0. OnSortChange relies on this to step past the last order.
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (!bag) return;
    if (m_pSort) m_pSort->OnChangeRes(m_resSort[m_nSortIndex]);
    bag->OnShow(m_nSortIndex, 1);
    bag->ShowInList(bag->GetButtons());
}

void CCGeneralCampMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

void CCGeneralCampMenu::OnEnded(void* sender, std::string targetId) {
    if (CCBagTabs::OnTab(this, m_pTable, sender)) return;
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (CCGeneralGridButton* button = bag ? bag->Find(sender) : nullptr) {
        SUserBagGeneralInfo* entry = bag->FindInfo(button);
        // A grid button without a usable record ends the press here; it does not go on to the base
        // class.
        if (!entry || !entry->m_pGeneral || !m_pCard) return;
        m_pCard->SetGeneralInfo(entry->m_pGeneral);
        m_pCard->OnMoveIn();
        m_unOpened = static_cast<unsigned int>(entry->m_pGeneral->m_nBagId);
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

// The party screen does the sending, so it is looked up by its id here, and nothing is sent when
// the manager does not have it.
void CCGeneralCampMenu::OnMoveOut() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    if (m_pCard && m_pCard->IsShown()) m_pCard->OnHide();
    ShowNodes(false);
    if (m_pMenuManger && m_pMenuManger->GetBagList()) m_pMenuManger->GetBagList()->OnHide();
    if (auto* party = m_pMenuManger
                          ? dynamic_cast<CCPartyMenu*>(m_pMenuManger->GetGameMenu(CCPartyMenu::kMenuId))
                          : nullptr)
        party->SendGSTeamChange();
}
