#include "menu/generals/CCGeneralTeamMenu.h"

#include <algorithm>

#include "engine/Director.h"
#include "menu/CCMenuSortButton.h"
#include "menu/CCMenuTopButton.h"
#include "menu/CCWarnInfoPopup.h"
#include "menu/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCPartyGeneralsMenu.h"
#include "menu/generals/CCTeamRules.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"

namespace {
constexpr int kFightingType = 1;
}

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
    m_pChooseBox = CCWarnInfoPopup::create(this, true);
    m_pViewBox = CCWarnInfoPopup::create(this, false);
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
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnMoveOut();
    if (m_pViewBox && m_pViewBox->IsShown()) m_pViewBox->OnMoveOut();
    if (m_pBack) m_pBack->OnHide();
    if (m_pSort) m_pSort->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
}

void CCGeneralTeamMenu::ShowList(int sort) {
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    m_vecList.clear();
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    const SUserGeneralTeamInfo& t = u.m_teamInfo;
    auto keep = [](const SUserGeneralInfo* g) { return g && g->m_nType == kFightingType && !g->m_byPartner; };
    if (t.m_byCurrent < t.m_vecBoard.size())
        for (unsigned int id : t.m_vecBoard[t.m_byCurrent])
            if (keep(CCTeamRules::FindGeneral(id))) m_vecList.push_back(id);
    for (const SUserBagGeneralInfo* e : u.m_vecBag) {
        if (!e || !keep(e->m_pGeneral)) continue;
        const unsigned int id = static_cast<unsigned int>(e->m_pGeneral->m_nBagId);
        if (std::find(m_vecList.begin(), m_vecList.end(), id) == m_vecList.end()) m_vecList.push_back(id);
    }
}

void CCGeneralTeamMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

void CCGeneralTeamMenu::OnTouchGeneral(unsigned int bagId) {
    const SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    CCPartyGeneralsMenu* editor = Editor();
    if (!g || !editor) return;
    const unsigned int inSlot = editor->GetSelectedBagId();
    m_unChosen = bagId;
    m_bSelectEnabled = !(bagId == inSlot || (inSlot == 0 && editor->IsMainGeneral(bagId)));
    if (m_pChooseBox) {
        m_pChooseBox->SetString(g->m_strName);
        m_pChooseBox->SetInfo("SpecializationWarning_0017");
        if (m_pChooseBox->GetOkButton()) m_pChooseBox->GetOkButton()->OnButtonGray(!m_bSelectEnabled);
        m_pChooseBox->OnMoveIn();
    }
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

void CCGeneralTeamMenu::OnLongTouchGeneral(unsigned int bagId) {
    const SUserGeneralInfo* g = CCTeamRules::FindGeneral(bagId);
    if (!g || !m_pViewBox) return;
    m_pViewBox->SetString(g->m_strName);
    m_pViewBox->OnMoveIn();
}

void CCGeneralTeamMenu::OnChangeTeam() {
    if (!m_bSelectEnabled || m_unChosen == 0) return;
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnMoveOut();
    if (CCPartyGeneralsMenu* editor = Editor()) editor->ChangeGeneral(m_unChosen);
    m_bReturning = true;
    ChangeToMenu(CCPartyGeneralsMenu::kMenuId);
}

void CCGeneralTeamMenu::OnEnded(void* sender, std::string targetId) {
    if (m_pChooseBox && m_pChooseBox->IsOkButton(sender)) {
        OnChangeTeam();
    } else if (m_pChooseBox && m_pChooseBox->IsCancelButton(sender)) {
        m_pChooseBox->OnMoveOut();
    } else if (m_pViewBox && m_pViewBox->IsOkButton(sender)) {
        m_pViewBox->OnMoveOut();
    } else if (sender && sender == m_pBack) {
        OnBack();
    } else {
        CCGameMenu::OnEnded(sender, targetId);
    }
}
