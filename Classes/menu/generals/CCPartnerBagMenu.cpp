#include "menu/generals/CCPartnerBagMenu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "menu/CCMenuSortButton.h"
#include "menu/CCMenuTopButton.h"
#include "menu/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCPartnerMenu.h"
#include "menu/generals/CCTeamRules.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"

namespace {
constexpr int kFightingType = 1;
}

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
    m_pChooseBox = CCWarnInfoPopup::create(this, true);
    m_pViewBox = CCWarnInfoPopup::create(this, false);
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
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnMoveOut();
    if (m_pViewBox && m_pViewBox->IsShown()) m_pViewBox->OnMoveOut();
    if (m_pReturn) m_pReturn->OnHide();
    if (m_pSort) m_pSort->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

void CCPartnerBagMenu::ShowList(int sort) {
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    m_vecList.clear();
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    const std::map<int, SUserGeneralInfo*> inUse = u.GetUseGenerals();
    for (const SUserBagGeneralInfo* e : u.m_vecBag) {
        const SUserGeneralInfo* g = e ? e->m_pGeneral : nullptr;
        if (!g || g->m_nType != kFightingType || g->m_byPartner || inUse.count(g->m_nBagId)) continue;
        m_vecList.push_back(static_cast<unsigned int>(g->m_nBagId));
    }
}

void CCPartnerBagMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

void CCPartnerBagMenu::OnTouchGeneral(unsigned int bagId) {
    const SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    if (!g || !m_pChooseBox) return;
    m_unChosen = bagId;
    m_pChooseBox->SetString(g->m_strName);
    m_pChooseBox->SetInfo("SpecializationWarning_0017");
    m_pChooseBox->OnMoveIn();
}

void CCPartnerBagMenu::OnLongTouchGeneral(unsigned int bagId) {
    engine::log("CCPartnerBagMenu::OnLongEnded");
    const SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    if (!g || !m_pViewBox) return;
    m_pViewBox->SetString(g->m_strName);
    m_pViewBox->OnMoveIn();
}

void CCPartnerBagMenu::OnChoose() {
    if (m_unChosen == 0) return;
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnMoveOut();
    const unsigned int chosen = m_unChosen;
    m_unChosen = 0;
    // The partner menu is entered (and reset to page 1) before the request leaves.
    ChangeToMenu(CCPartnerMenu::kMenuId);
    if (CCPartnerMenu* partners = Partners()) partners->ChangeGeneral(chosen);
}

void CCPartnerBagMenu::OnEnded(void* sender, std::string targetId) {
    if (m_pChooseBox && m_pChooseBox->IsOkButton(sender)) {
        OnChoose();
    } else if (m_pChooseBox && m_pChooseBox->IsCancelButton(sender)) {
        m_pChooseBox->OnMoveOut();
    } else if (m_pViewBox && m_pViewBox->IsOkButton(sender)) {
        m_pViewBox->OnMoveOut();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}
