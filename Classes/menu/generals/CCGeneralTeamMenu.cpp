#include "menu/generals/CCGeneralTeamMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "menu/CCMenuSortButton.h"
#include "menu/CCMenuTopButton.h"
#include "menu/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCPartyGeneralsMenu.h"
#include "menu/generals/CCTeamRules.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "ui/CCGameLayer.h"

CCGeneralTeamMenu* CCGeneralTeamMenu::create(MenuManger* manager) {
    auto* menu = new CCGeneralTeamMenu();
    menu->InitMenu(manager);
    return menu;
}

CCGeneralTeamMenu::~CCGeneralTeamMenu() {
    delete m_pBack;
    delete m_pSort;
    delete m_pChooseBox;
    delete m_pViewBox;
}

void CCGeneralTeamMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (layer) {
        if (auto* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer)) {
            back->OnInit(this, CCPartyGeneralsMenu::kMenuId);
            back->SetPosition(win.width * 0.1f, win.height * 0.9f);
            m_pBack = back;
            AddChild("GeneralTeam_Ret", m_pBack);
        }
        if (auto* sort = CCMenuSortButton::create("MainBag", "MainBagSort0.png", layer)) {
            sort->OnInit(this, "");
            sort->SetPosition(win.width * 0.825f, win.height * 0.8f);
            m_pSort = sort;
            AddChild("GeneralTeamMenu_Sort", m_pSort);
        }
    }
    // The choose card selects and shows bonds and soldiers; the view card only shows.
    m_pChooseBox = CCGeneralInfoPopup::create(this, true, true, true, false, false, false);
    m_pViewBox = CCGeneralInfoPopup::create(this, false, true, true, false, false, false);
    if (m_pBack) m_pBack->OnHide();
    if (m_pSort) m_pSort->OnHide();
}

CCPartyGeneralsMenu* CCGeneralTeamMenu::Editor() const {
    return m_pMenuManger
               ? dynamic_cast<CCPartyGeneralsMenu*>(m_pMenuManger->GetGameMenu(CCPartyGeneralsMenu::kMenuId))
               : nullptr;
}

void CCGeneralTeamMenu::FixedUpdate() {
    if (m_pChooseBox) m_pChooseBox->FixedUpdate();
    if (m_pViewBox) m_pViewBox->FixedUpdate();
}

void CCGeneralTeamMenu::GetPartySelectInfo() {
    CCPartyGeneralsMenu* editor = Editor();
    m_nSelectIndex = editor ? editor->GetSelectIndex() : -1;
    m_strTitleFrame = m_nSelectIndex == 0 ? "TitleChooseLord.png" : "TitleChooseDeputy.png";
}

void CCGeneralTeamMenu::OnMoveIn() {
    GetPartySelectInfo();
    m_bReturning = false;
    if (m_pBack) m_pBack->OnShow();
    if (m_pSort) m_pSort->OnShow();
    ShowList(m_nSortIndex);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCGeneralTeamMenu::OnMoveOut() {
    CCPartyGeneralsMenu* editor = Editor();
    if (!m_bReturning && editor && editor->IsChanged()) editor->GoBack();
    if (editor) editor->SetReturning(m_bReturning);
    m_vecList.clear();
    CCTeamRules::HidePickerGrid(m_pMenuManger);
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnHide();
    if (m_pViewBox && m_pViewBox->IsShown()) m_pViewBox->OnHide();
    if (m_pBack) m_pBack->OnHide();
    if (m_pSort) m_pSort->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

void CCGeneralTeamMenu::ShowList(int sort) {
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    const SUserGeneralTeamInfo& t = GameInfo::s_gameInfo.m_userInfo.m_teamInfo;
    // Boards are numbered from 1 in the bag's layout.
    m_vecList = CCTeamRules::ShowPickerGrid(m_pMenuManger, this, m_nSortIndex, t.m_byCurrent + 1, 0);
}

void CCGeneralTeamMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

void CCGeneralTeamMenu::OnTouchGeneral(unsigned int bagId) {
    SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    CCPartyGeneralsMenu* editor = Editor();
    if (!g || !editor) return;
    const unsigned int inSlot = editor->GetSelectedBagId();
    m_unChosen = bagId;
    m_bSelectEnabled = !(bagId == inSlot || (inSlot == 0 && editor->IsMainGeneral(bagId)));
    if (m_pChooseBox) {
        m_pChooseBox->SetShowSelect(m_bSelectEnabled);
        m_pChooseBox->SetGeneralInfo(g);
        m_pChooseBox->OnMoveIn();
    }
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

void CCGeneralTeamMenu::OnLongTouchGeneral(unsigned int bagId) {
    SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    if (!g || !m_pViewBox) return;
    m_pViewBox->SetGeneralInfo(g);
    m_pViewBox->OnMoveIn();
}

void CCGeneralTeamMenu::OnChangeTeam() {
    if (!m_bSelectEnabled || m_unChosen == 0) return;
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnHide();
    if (CCPartyGeneralsMenu* editor = Editor()) editor->ChangeGeneral(m_unChosen);
    m_bReturning = true;
    ChangeToMenu(CCPartyGeneralsMenu::kMenuId);
}

void CCGeneralTeamMenu::OnEnded(void* sender, std::string targetId) {
    if (const unsigned int bagId = CCTeamRules::GridBagId(m_pMenuManger, sender)) {
        OnTouchGeneral(bagId);
    } else if (m_pChooseBox && sender && sender == m_pChooseBox->GetButton(CCGeneralInfoPopup::kSelect)) {
        OnChangeTeam();
    } else if (sender && sender == m_pBack) {
        OnBack();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}

void CCGeneralTeamMenu::OnLongEnded(void* sender, std::string) {
    if (const unsigned int bagId = CCTeamRules::GridBagId(m_pMenuManger, sender)) OnLongTouchGeneral(bagId);
}
