/*
 * Runs the frame around the shared general grid: title, return and sort buttons and two info
 * cards. InitPicker() must come first, since it builds or takes over the nodes that ShowPicker()
 * and HidePicker() switch. ShowList() lets CCTeamRules lay out the grid and keeps the resulting
 * bag ids in m_vecList. Touches come back through OnEnded() and OnLongEnded(), where GridBagId()
 * turns the sender into a bag id for the derived picker or the view card.
 */
#include "menu/generals/CCPartyPickerMenu.h"

#include "engine/Director.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "menu/popups/PopupParts.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"

namespace {
constexpr float kSortX = 0.325f;  // of the window width, right of the centre
}

// The two cards are made by the caller of InitPicker() but freed here, so the caller must not
// delete them.
CCPartyPickerMenu::~CCPartyPickerMenu() {
    delete m_pReturn;
    delete m_pSort;
    delete m_pChooseBox;
    delete m_pViewBox;
}

void CCPartyPickerMenu::InitPicker(MenuManger* manager, const SLook& look, CCGeneralInfoPopup* choose,
                                   CCGeneralInfoPopup* view) {
    Init(manager);
    m_pChooseBox = choose;
    m_pViewBox = view;
    if (CCMenuAnime* title =
            CCTeamRules::MakeTitle(manager, look.titleSheet, look.titleFrame, look.titleAbovePanel)) {
        m_pTitle = title;
        AddChild(look.titleKey, title);
    }
    m_pReturn = CCTeamRules::MakeReturn(manager, this, "MainUI", look.returnFrame, look.returnTarget);
    if (m_pReturn) AddChild(look.returnKey, m_pReturn);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    m_pSort =
        layer ? CCMenuSortButton::create(m_resSort[0].m_strPlist, m_resSort[0].m_strFrame, layer) : nullptr;
    if (m_pSort) {
        m_pSort->OnInit(this, "");
        const engine::Size win = engine::Director::getInstance().getWinSize();
        // manager needs no null test here: m_pSort exists only if the layer was taken from it.
        const CCMenuAnime* bar = manager->getMenuUserInfo();
        // Puts the button directly under the bar: a bar at y 900 with height 100 and a button 40
        // high give 900 - 50 - 20 = 830.
        const float y =
            bar ? bar->GetPositionY() - bar->GetHeight() / 2 - m_pSort->GetHeight() / 2 : win.height * 0.8f;
        m_pSort->SetPosition(win.width * (0.5f + kSortX), y);
        m_pSort->OnHide();
        AddChild(look.sortKey, m_pSort);
    }
}

void CCPartyPickerMenu::FixedUpdate() {
    if (m_pChooseBox) m_pChooseBox->FixedUpdate();
    if (m_pViewBox) m_pViewBox->FixedUpdate();
}

void CCPartyPickerMenu::ShowPicker() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTitle), true);
    popup_parts::Show(m_pReturn, true);
    popup_parts::Show(m_pSort, true);
    // Passing the stored index reopens the picker in the sort it was left in.
    ShowList(m_nSortIndex);
    CCTeamRules::SlideTitlePanelIn(m_pMenuManger);
}

void CCPartyPickerMenu::HidePicker() {
    m_vecList.clear();
    CCTeamRules::HidePickerGrid(m_pMenuManger);
    for (CCGeneralInfoPopup* card : {m_pChooseBox, m_pViewBox})
        if (card && card->IsShown()) card->OnHide();
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTitle), false);
    popup_parts::Show(m_pReturn, false);
    popup_parts::Show(m_pSort, false);
    CCTeamRules::HideTitlePanel(m_pMenuManger);
}

void CCPartyPickerMenu::ShowList(int sort) {
    // Wraps both ways, so the index into m_resSort stays within 0 to 5: 6 becomes 0, and -1
    // becomes -1 + 6 = 5.
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    if (m_pSort) m_pSort->OnChangeRes(m_resSort[m_nSortIndex]);
    m_vecList = CCTeamRules::ShowPickerGrid(m_pMenuManger, this, m_nSortIndex, FirstBoard(), LeftOut());
}

void CCPartyPickerMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

bool CCPartyPickerMenu::OpenCard(CCGeneralInfoPopup* card, unsigned int bagId) {
    SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    if (!g || !card) return false;
    card->SetGeneralInfo(g);
    card->OnMoveIn();
    return true;
}

void CCPartyPickerMenu::OnLongTouchGeneral(unsigned int bagId) {
    OpenCard(m_pViewBox, bagId);
}

void CCPartyPickerMenu::OnEnded(void* sender, std::string targetId) {
    // Bag id 0 means the sender is no grid button; only then is it compared with the card's select
    // and the return button.
    if (const unsigned int bagId = CCTeamRules::GridBagId(m_pMenuManger, sender)) {
        OnTouchGeneral(bagId);
    } else if (m_pChooseBox && sender && sender == m_pChooseBox->GetButton(CCGeneralInfoPopup::kSelect)) {
        OnChoose();
    } else if (sender && sender == m_pReturn) {
        OnReturn();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

void CCPartyPickerMenu::OnLongEnded(void* sender, std::string) {
    if (const unsigned int bagId = CCTeamRules::GridBagId(m_pMenuManger, sender)) OnLongTouchGeneral(bagId);
}
