/*
 * Lets the player pick a bag general for the slot selected in the team editor, which is looked up
 * anew through the menu manager for each use. Entering reads the slot and fills the bag count; a
 * touch opens the choose card and decides whether its select works; selecting passes the bag id to
 * the editor and returns there. One flag, m_bReturning, tells OnMoveOut whether the edit is kept,
 * so it has to be set before the menu changes.
 */
#include "menu/generals/CCGeneralTeamMenu.h"

#include "engine/Director.h"
#include "menu/lists/CCBagList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCPartyGeneralsMenu.h"
#include "menu/generals/CCTeamRules.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/numbers/CCLabelAtlasNDM.h"

namespace {
const char kBagSheet[] = "MainBag";
const char kLordTitle[] = "TitleChooseLord.png";
const char kDeputyTitle[] = "TitleChooseDeputy.png";
constexpr int kPaperZ = 10;
constexpr int kGridNumDigits = 3;
}  // namespace

CCGeneralTeamMenu* CCGeneralTeamMenu::create(MenuManger* manager) {
    auto* menu = new CCGeneralTeamMenu();
    menu->InitMenu(manager);
    return menu;
}

// The count was attached to the paper through AddChildTransform, so the paper is the one object to
// delete here.
CCGeneralTeamMenu::~CCGeneralTeamMenu() {
    delete m_pPaper;
}

void CCGeneralTeamMenu::InitMenu(MenuManger* manager) {
    const SLook look = {"GeneralTeamMenu_Title",
                        kBagSheet,
                        kDeputyTitle,
                        0.3f,
                        "GeneralTeam_Ret",
                        "MainButtonBack.png",
                        CCPartyGeneralsMenu::kMenuId,
                        "GeneralTeamMenu_Sort"};
    // The choose card selects and shows bonds and soldiers; the view card only shows.
    InitPicker(manager, look, CCGeneralInfoPopup::create(this, true, true, true, false, false, false),
               CCGeneralInfoPopup::create(this, false, true, true, false, false, false));
    // Without a manager or a layer the picker stands but the paper and the count stay null, which
    // OnMoveIn allows for.
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pPaper = CCMenuAnime::create(kBagSheet, "MainBagPaper.png", layer, false);
    if (!m_pPaper) return;
    m_pPaper->SetPosition(win.width * 0.2f, win.height * 0.8f);
    m_pPaper->SetZOrder(kPaperZ);
    m_pPaper->OnHide();
    AddChild("CCGeneralTeamMenu_Paper", m_pPaper);
    SLabelAtlasInfo info;
    info.strMapFile = "BagTagNum";
    info.itemWidth = 20;
    info.itemHeight = 30;
    info.startChar = '/';
    m_pGridNum = CCLabelAtlasNDM::create(info, "/", layer, kGridNumDigits);
    // A count that can't be attached to the paper has no owner, so it is deleted at once and the
    // pointer cleared; the delete also covers a failed create, where it is null.
    if (m_pGridNum && m_pPaper->AddChildTransform("GridNum", m_pGridNum)) {
        m_pGridNum->SetShowZero(false, false);
        m_pGridNum->OnHide();
    } else {
        delete m_pGridNum;
        m_pGridNum = nullptr;
    }
}

CCPartyGeneralsMenu* CCGeneralTeamMenu::Editor() const {
    return m_pMenuManger
               ? dynamic_cast<CCPartyGeneralsMenu*>(m_pMenuManger->GetGameMenu(CCPartyGeneralsMenu::kMenuId))
               : nullptr;
}

// The model counts boards from 0 and the picker from 1, so m_byCurrent 0 gives board 1.
int CCGeneralTeamMenu::FirstBoard() const {
    return GameInfo::s_gameInfo.m_userInfo.m_teamInfo.m_byCurrent + 1;
}

// Slot 0 takes the lord title. Any other index takes the deputy title, including the -1 used when
// there is no editor.
void CCGeneralTeamMenu::GetPartySelectInfo() {
    CCPartyGeneralsMenu* editor = Editor();
    m_nSelectIndex = editor ? editor->GetSelectIndex() : -1;
    m_strTitleFrame = m_nSelectIndex == 0 ? kLordTitle : kDeputyTitle;
    if (auto* title = static_cast<CCMenuAnime*>(m_pTitle))
        title->ChangeSpriteFrame(kBagSheet, m_strTitleFrame);
}

void CCGeneralTeamMenu::OnMoveIn() {
    GetPartySelectInfo();
    if (m_pGridNum) {
        const CCBagList* bag = m_pMenuManger ? m_pMenuManger->GetBagList() : nullptr;
        m_pGridNum->SetValue(bag ? static_cast<int>(bag->GetCount()) : 0,
                             bag ? static_cast<int>(bag->GetMaxCount()) : 0);
    }
    // Cleared on each entry; a flag left from the last visit would make OnMoveOut keep an edit
    // that has to be rolled back.
    m_bReturning = false;
    popup_parts::Show(m_pPaper, true);
    popup_parts::Show(m_pGridNum, true);
    ShowPicker();
}

void CCGeneralTeamMenu::OnMoveOut() {
    CCPartyGeneralsMenu* editor = Editor();
    // The rollback runs while the editor still holds the edit, and the editor is told afterwards
    // how this screen was left.
    if (!m_bReturning && editor && editor->IsChanged()) editor->GoBack();
    if (editor) editor->SetReturning(m_bReturning);
    popup_parts::Show(m_pPaper, false);
    popup_parts::Show(m_pGridNum, false);
    HidePicker();
}

void CCGeneralTeamMenu::OnTouchGeneral(unsigned int bagId) {
    CCPartyGeneralsMenu* editor = Editor();
    if (!editor || !CCTeamRules::FindGeneral(bagId)) return;
    const unsigned int inSlot = editor->GetSelectedBagId();
    m_unChosen = bagId;
    // Select is off for the general already in the slot, and for a main general when the slot is
    // empty. With bag id 7 in the slot, touching 7 turns it off; touching 9 leaves it on, even if
    // 9 is a main general.
    m_bSelectEnabled = !(bagId == inSlot || (inSlot == 0 && editor->IsMainGeneral(bagId)));
    if (m_pChooseBox) m_pChooseBox->SetShowSelect(m_bSelectEnabled);
    OpenCard(m_pChooseBox, bagId);
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

void CCGeneralTeamMenu::OnChangeTeam() {
    // Checks the rule again here, so a select that arrives while the card's button is off changes
    // nothing.
    if (!m_bSelectEnabled || m_unChosen == 0) return;
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnHide();
    if (CCPartyGeneralsMenu* editor = Editor()) editor->ChangeGeneral(m_unChosen);
    m_bReturning = true;
    ChangeToMenu(CCPartyGeneralsMenu::kMenuId);
}
