/*
 * Lets the player pick generals from the menu manager's bag list and hands the choice to the smelt
 * screen. OnMoveIn resets the choice and ShowList filters the bag's buttons into m_vecList;
 * marking, clearing, greying and touches then all work on that list through m_choice. OnSelect
 * changes the choice, while OnEnded writes it into CCSmeltMenu's slots and switches menus. The bag
 * list is borrowed, so OnMoveIn has to name this menu as its receiver and OnMoveOut has to hide it
 * again.
 */
#include "menu/generals/CCSmeltBagMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCSmeltMenu.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/numbers/CCLabelAtlasNDM.h"

namespace {
constexpr int kFightingType = 1;
constexpr float kTitleSlide = 0.35f;

using popup_parts::Shown;
}  // namespace

CCSmeltBagMenu* CCSmeltBagMenu::create(MenuManger* manager) {
    auto* menu = new CCSmeltBagMenu();
    menu->InitMenu(manager);
    return menu;
}

// Without a layer the widgets made in InitMenu stay null, and deleting null does nothing, so no
// checks are needed here.
CCSmeltBagMenu::~CCSmeltBagMenu() {
    delete m_pReturn;
    delete m_pSort;
    delete m_pTip;
    delete m_pPanel;
    delete m_pRechoose;
    delete m_pOk;
    for (CCMenuAnime* p : m_pPicture) delete p;
    delete m_pAmount;
    delete m_pCapacity;
    delete m_pCard;
}

void CCSmeltBagMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Offsets are fractions of the window measured from its centre: x = -0.4 lands at 10% of the
    // width, y = 0.42 at 92% of the height. A widget whose creation failed is skipped.
    auto at = [&](CCTransform* w, float x, float y) {
        if (w) w->SetPosition(win.width * (0.5f + x), win.height * (0.5f + y));
    };
    if (layer) {
        m_pTitle = CCMenuAnime::create("MainSmelt", "MainSmeltBagTitle.png", layer, false);
        at(m_pTitle, 0, 0.42f);
        if ((m_pReturn = CCMenuClickButton::create("MainUI", "MainButtonBack.png", layer)))
            m_pReturn->OnInit(this, "");
        at(m_pReturn, -0.4f, 0.42f);
        if ((m_pSort = CCMenuSortButton::create("MainBag", m_resSort[0].m_strFrame, layer)))
            m_pSort->OnInit(this, "");
        at(m_pSort, 0.325f, 0.3f);
        m_pTip = CCMenuAnime::create("MainSmelt", "SmeltTip.png", layer, false);
        at(m_pTip, 0, 0.05f);
        m_pPanel = CCMenuAnime::create("MainUI", "MainBagPanel.png", layer, false);
        at(m_pPanel, 0, -0.4f);
        if ((m_pRechoose = CCMenuClickButton::create("MainBag", "MainBagButtonRechoose.png", layer)))
            m_pRechoose->OnInit(this, "");
        at(m_pRechoose, -0.3f, -0.42f);
        if ((m_pOk = CCMenuClickButton::create("MainBag", "MainBagButtonOK.png", layer)))
            m_pOk->OnInit(this, "");
        at(m_pOk, 0.3f, -0.42f);
        const char* const pictures[3] = {"MainBagPanelEmpty.png", "MainBagPanelAmount.png",
                                         "MainBagPanelCapacity.png"};
        for (int i = 0; i < 3; ++i) {
            m_pPicture[i] = CCMenuAnime::create("MainBag", pictures[i], layer, false);
            // The rows sit at -0.36, -0.41 and -0.46, so pictures 1 and 2 share their heights with
            // the amount and capacity labels placed below.
            at(m_pPicture[i], -0.1f, -0.36f - 0.05f * i);
        }
        m_pAmount = CCLabelAtlasNDM::create(popup_parts::TrainingNumberFont(), "/", layer, 1);
        at(m_pAmount, 0.05f, -0.41f);
        m_pCapacity = CCLabelAtlasNDM::create(popup_parts::TrainingNumberFont(), "/", layer, 3);
        at(m_pCapacity, 0.05f, -0.46f);
    }
    // Made outside the layer check, so the card exists even when the other widgets do not.
    m_pCard = CCGeneralInfoPopup::create(this, false, true, true, false, false, false);
    AddChild("CCSmeltBagMenu_Title", m_pTitle);
    AddChild("CCSmeltBagMenu_Ret", m_pReturn);
    AddChild("CCSmeltBagMenu_Sort", m_pSort);
    AddChild("CCSmeltBagMenu_Tip", m_pTip);
    AddChild("RechooseButton", m_pRechoose);
    AddChild("OKButton", m_pOk);
    const char* const keys[3] = {"NumberBack", "AmountWord", "CapacityWord"};
    for (int i = 0; i < 3; ++i) AddChild(keys[i], m_pPicture[i]);
    AddChild("AmountNum", m_pAmount);
    AddChild("CapacityNum", m_pCapacity);
    OnHide();
}

// Looked up at each use instead of being kept; null without a manager or when the menu under that
// id is of another type, so callers have to test it.
CCSmeltMenu* CCSmeltBagMenu::Smelt() const {
    return m_pMenuManger ? dynamic_cast<CCSmeltMenu*>(m_pMenuManger->GetGameMenu(CCSmeltMenu::kMenuId))
                         : nullptr;
}

void CCSmeltBagMenu::FixedUpdate() {
    if (m_pCard) m_pCard->FixedUpdate();
}

// Leaves m_pTip out on purpose: whether the tip shows depends on the filtered list, which ShowList
// builds afterwards.
void CCSmeltBagMenu::OnShow() {
    if (auto* title = dynamic_cast<CCMenuAnime*>(m_pTitle)) title->OnShow();
    Shown(m_pReturn, true);
    Shown(m_pSort, true);
    Shown(m_pPanel, true);
    Shown(m_pRechoose, true);
    Shown(m_pOk, true);
    for (CCMenuAnime* p : m_pPicture) Shown(p, true);
    Shown(m_pAmount, true);
    Shown(m_pCapacity, true);
}

void CCSmeltBagMenu::OnHide() {
    if (auto* title = dynamic_cast<CCMenuAnime*>(m_pTitle)) title->OnHide();
    Shown(m_pReturn, false);
    Shown(m_pSort, false);
    Shown(m_pTip, false);
    Shown(m_pPanel, false);
    Shown(m_pRechoose, false);
    Shown(m_pOk, false);
    for (CCMenuAnime* p : m_pPicture) Shown(p, false);
    Shown(m_pAmount, false);
    Shown(m_pCapacity, false);
}

// The choice is reset first because ShowList marks whatever m_choice still holds. The capacity
// label shows how full the whole bag is, not how many generals passed the filter.
void CCSmeltBagMenu::OnMoveIn() {
    m_choice.Reset();
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (m_pCapacity && bag)
        m_pCapacity->SetValue(static_cast<int>(bag->GetCount()), static_cast<int>(bag->GetMaxCount()));
    OnShow();
    UpdateCount();
    if (bag) bag->OnSetMenu(this, "");
    ShowList(m_nSortIndex);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(kTitleSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

// The card is closed here too, since it may still be open over the list. The list of ids is
// dropped, but m_choice keeps its content until the next OnMoveIn resets it.
void CCSmeltBagMenu::OnMoveOut() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    if (m_pMenuManger && m_pMenuManger->GetBagList()) m_pMenuManger->GetBagList()->OnHide();
    OnHide();
    if (m_pCard && m_pCard->IsShown()) m_pCard->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
    m_vecList.clear();
}

// Has no star test, unlike CCSmeltMenu::IsAutoCandidate, so a choice by hand can include generals
// the automatic one would pass over. Null is simply not listed.
bool CCSmeltBagMenu::IsListed(const SUserGeneralInfo* g) {
    return g && g->m_nType == kFightingType && g->m_bSmelt && !g->m_bLock && !CCBagChoice::IsPartner(g) &&
           !CCBagChoice::IsInTeam(static_cast<unsigned int>(g->m_nBagId));
}

// Rebuilds the list for one sort order while keeping the choice, so changing the order does not
// lose what was picked.
void CCSmeltBagMenu::ShowList(int sort) {
    // Wraps into 0..5 for negative values as well: 6 gives 0, and -1 gives (-1 + 6) % 6 = 5. This
    // lets OnSortChange just add one, and keeps the index valid for m_resSort.
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    m_vecList.clear();
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (!bag) return;
    if (m_pSort) m_pSort->OnChangeRes(m_resSort[m_nSortIndex]);
    // Has to come before the buttons are read, as the loop below pairs button, bag id and general
    // by their index in the list as shown in this order.
    bag->OnShow(m_nSortIndex, 1);
    std::vector<CCGeneralGridButton*> grid;
    const std::vector<CCGeneralGridButton*>& buttons = bag->GetButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const unsigned int bagId = bag->GetBagIdOf(i);
        if (!IsListed(bag->GetGeneralOf(i))) {
            buttons[i]->OnHide();
            continue;
        }
        // m_vecList and grid grow together, so entry k of one belongs to entry k of the other.
        // With five buttons of which 1 and 3 fail the filter, both hold the entries of 0, 2 and 4.
        m_vecList.push_back(bagId);
        grid.push_back(buttons[i]);
    }
    // Marks and greying need the finished m_vecList, so they follow the loop. Passing false keeps
    // the choice and only marks it again on the new list.
    OnClearOrSelect(false);
    UpdateGray();
    Shown(m_pTip, m_vecList.empty());
    bag->ShowInList(grid);
}

void CCSmeltBagMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

void CCSmeltBagMenu::UpdateCount() {
    if (m_pAmount)
        m_pAmount->SetValue(static_cast<int>(m_choice.GetCount()), static_cast<int>(m_choice.GetLimit()));
}

// With true the choice is emptied and the greying recomputed at once. With false the choice is
// only marked, and ShowList does the greying itself right after.
void CCSmeltBagMenu::OnClearOrSelect(bool clear) {
    CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
    if (clear) {
        m_choice.Clear(bag, m_vecList);
        UpdateGray();
    } else {
        m_choice.Mark(bag, m_vecList);
    }
    UpdateCount();
}

void CCSmeltBagMenu::UpdateGray() {
    m_choice.UpdateGray(m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr, m_vecList);
}

// The counter is rewritten only when Touch reports true; other touches leave the label as it is.
void CCSmeltBagMenu::OnSelect(void* gridButton) {
    if (m_choice.Touch(m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr, gridButton, m_vecList))
        UpdateCount();
}

void CCSmeltBagMenu::OnEnded(void* sender, std::string targetId) {
    CCSmeltMenu* smelt = Smelt();
    if (sender && sender == m_pRechoose) {
        OnClearOrSelect(true);
    } else if (sender && sender == m_pOk) {
        if (smelt) {
            // The slots are emptied first because SetSelectedGeneralInfo only fills empty ones:
            // with old picks left in place, new ones would find no room. The choice is limited to
            // four, the number of slots, so none is dropped.
            smelt->SetSelectedGeneralInfo(nullptr);
            for (unsigned int id : m_choice.Live()) smelt->SetSelectedGeneralInfo(CCBagChoice::Find(id));
        }
        ChangeToMenu(CCSmeltMenu::kMenuId);
    } else if (sender && sender == m_pReturn) {
        // Going back also empties the slots, so generals slotted before this menu was opened are
        // not kept. Only the OK button returns with a selection.
        if (smelt) smelt->SetSelectedGeneralInfo(nullptr);
        ChangeToMenu(CCSmeltMenu::kMenuId);
    } else if (m_pMenuManger && m_pMenuManger->GetBagList() && m_pMenuManger->GetBagList()->Find(sender)) {
        // A grid button's release: its choice was made in OnSelect.
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

// A long press opens the info card. CardGeneral may find no general for the sender, and then
// nothing opens; otherwise the card gets its general before it moves in.
void CCSmeltBagMenu::OnLongEnded(void* sender, std::string) {
    SUserGeneralInfo* general =
        m_choice.CardGeneral(m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr, sender, m_vecList);
    if (!general || !m_pCard) return;
    m_pCard->SetGeneralInfo(general);
    m_pCard->OnMoveIn();
}
