#include "menu/generals/CCPartnerBagMenu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "menu/CCMenuSortButton.h"
#include "menu/CCMenuTopButton.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCPartnerMenu.h"
#include "menu/generals/CCTeamRules.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "menu/popups/CCGeneralTeamPopup.h"
#include "ui/CCGameLayer.h"

CCPartnerBagMenu* CCPartnerBagMenu::create(MenuManger* manager) {
    auto* menu = new CCPartnerBagMenu();
    menu->InitMenu(manager);
    return menu;
}

CCPartnerBagMenu::~CCPartnerBagMenu() {
    delete m_pReturn;
    delete m_pSort;
    delete m_pChooseBox;
    delete m_pViewBox;
}

void CCPartnerBagMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (layer) {
        if (auto* back = CCMenuTopButton::create("MainUI", "FrameConfirmSave.png", layer)) {
            back->OnInit(this, CCPartnerMenu::kMenuId);
            back->SetPosition(win.width * 0.1f, win.height * 0.9f);
            m_pReturn = back;
            AddChild("CCPartnerBagMenu_return", m_pReturn);
        }
        if (auto* sort = CCMenuSortButton::create("MainBag", "MainBagSort0.png", layer)) {
            sort->OnInit(this, "");
            sort->SetPosition(win.width * 0.825f, win.height * 0.8f);
            m_pSort = sort;
            AddChild("CCPartnerBagMenu_Sort", m_pSort);
        }
    }
    m_pChooseBox = CCGeneralTeamPopup::create(this, true, true, true, false, false, false);
    m_pViewBox = CCGeneralInfoPopup::create(this, false, false, false, false, false, false);
    if (m_pReturn) m_pReturn->OnHide();
    if (m_pSort) m_pSort->OnHide();
}

CCPartnerMenu* CCPartnerBagMenu::Partners() const {
    return m_pMenuManger ? dynamic_cast<CCPartnerMenu*>(m_pMenuManger->GetGameMenu(CCPartnerMenu::kMenuId))
                         : nullptr;
}

void CCPartnerBagMenu::FixedUpdate() {
    if (m_pChooseBox) m_pChooseBox->FixedUpdate();
    if (m_pViewBox) m_pViewBox->FixedUpdate();
}

void CCPartnerBagMenu::OnMoveIn() {
    if (m_pReturn) m_pReturn->OnShow();
    if (m_pSort) m_pSort->OnShow();
    ShowList(m_nSortIndex);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCPartnerBagMenu::OnMoveOut() {
    m_vecList.clear();
    CCTeamRules::HidePickerGrid(m_pMenuManger);
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnHide();
    if (m_pViewBox && m_pViewBox->IsShown()) m_pViewBox->OnHide();
    if (m_pReturn) m_pReturn->OnHide();
    if (m_pSort) m_pSort->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

void CCPartnerBagMenu::ShowList(int sort) {
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    // Board 1 first: the generals in use fill the first buttons and are left out.
    const size_t inUse = GameInfo::s_gameInfo.m_userInfo.GetUseGenerals().size();
    m_vecList = CCTeamRules::ShowPickerGrid(m_pMenuManger, this, m_nSortIndex, 1, inUse);
}

void CCPartnerBagMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

void CCPartnerBagMenu::OnTouchGeneral(unsigned int bagId) {
    SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    if (!g || !m_pChooseBox) return;
    m_unChosen = bagId;
    m_pChooseBox->SetGeneralInfo(g);
    m_pChooseBox->OnMoveIn();
}

void CCPartnerBagMenu::OnLongTouchGeneral(unsigned int bagId) {
    engine::log("CCPartnerBagMenu::OnLongEnded");
    SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    if (!g || !m_pViewBox) return;
    m_pViewBox->SetGeneralInfo(g);
    m_pViewBox->OnMoveIn();
}

void CCPartnerBagMenu::OnChoose() {
    if (m_unChosen == 0) return;
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnHide();
    const unsigned int chosen = m_unChosen;
    m_unChosen = 0;
    // The partner menu is entered (and reset to page 1) before the request leaves.
    ChangeToMenu(CCPartnerMenu::kMenuId);
    if (CCPartnerMenu* partners = Partners()) partners->ChangeGeneral(chosen);
}

void CCPartnerBagMenu::OnEnded(void* sender, std::string targetId) {
    if (const unsigned int bagId = CCTeamRules::GridBagId(m_pMenuManger, sender)) {
        OnTouchGeneral(bagId);
    } else if (m_pChooseBox && sender && sender == m_pChooseBox->GetButton(CCGeneralInfoPopup::kSelect)) {
        OnChoose();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

void CCPartnerBagMenu::OnLongEnded(void* sender, std::string) {
    if (const unsigned int bagId = CCTeamRules::GridBagId(m_pMenuManger, sender)) OnLongTouchGeneral(bagId);
}
