/*
 * Fills the other menu with one list entry per MenuOther row and decides what a press on an entry
 * does. Init builds the title and the entries once and leaves them hidden. OnMoveIn shows them and
 * hands m_vecListButton to the manager's list; OnMoveOut calls RemoveOldButton on that list and
 * hides them again. OnSelect sets the pressed entry's change flag, or logs out for the account
 * entry. FixedUpdate is a second way to the same logout, driven by the platform login state
 * instead of a press.
 */
#include "menu/social/other/CCOtherMenu.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMenuTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/social/SocialMenuEntries.h"
#include "model/PlatformController.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

// For these targets OnSelect clears the entry's change flag and does nothing more.
bool IsNothingTarget(const std::string& target) {
    return target == "DruvBBS" || target == "GAME_BBS" || target == "SUPPORT";
}
}  // namespace

CCOtherMenu* CCOtherMenu::create(MenuManger* manager) {
    auto* menu = new CCOtherMenu();
    menu->Init(manager);
    return menu;
}

CCOtherMenu::~CCOtherMenu() = default;

void CCOtherMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) {
        engine::log("---CCOtherMenu::Init: no layer, the menu shows nothing");
        return;
    }
    if (CCMenuAnime* panel = manager->GetTitlePanel()) {
        m_pTopTitle = CCMenuTopTitle::create("MainOther", "TitleOther.png", layer);
        // A title the panel does not take has no owner, so it is deleted here and the pointer
        // cleared for later calls.
        if (m_pTopTitle && !panel->AddChildTransform("OtherMenu_Title", m_pTopTitle)) {
            delete m_pTopTitle;
            m_pTopTitle = nullptr;
        }
    }
    for (const CMenuTable* row : social_entries::RowsInOrder(CGameTable::s_gameTable.m_MenuOther))
        AddEntry(CGameTable::s_gameTable.FindLanguage(row->m_strResources), row->m_strChangeMenuId, true,
                 true);
    // The channel entries (feedback, forum, assistant centre, logout) belong to channels 3, 4 and 5; this
    // build's channel has none.
    if (CCMenuButtonList* list = manager->GetMenuList()) m_fListX = list->GetRenderPositionX();
    OnHide();
}

void CCOtherMenu::AddEntry(const std::string& text, const std::string& targetId, bool change,
                           bool fitToButton) {
    if (CCPaperStageButton* entry =
            social_entries::Create(m_pMenuManger, kMenuId, text, targetId, change, fitToButton))
        m_vecListButton.push_back(entry);
}

void CCOtherMenu::AddOtherFunction(const std::string& label, const std::string& targetId) {
    AddEntry(label, targetId, false, false);
}

void CCOtherMenu::AddGmSystem() {
    if (CCPaperStageButton* entry =
            social_entries::Create(m_pMenuManger, "MainOther", "FrameOtherPaper.png", engine::Size(180, 16),
                                   kMenuId, "你懂的", "GM_SYSTEM", true))
        m_vecListButton.push_back(entry);
}

// The sender arrives untyped, so the entry is used only once Find has accepted it. A target that
// is neither the account change nor a nothing target gets its change flag set.
void CCOtherMenu::OnSelect(void* sender) {
    auto* entry = static_cast<CCPaperStageButton*>(sender);
    if (!entry || !Find(entry)) return;
    const std::string& target = entry->GetTargetId();
    if (target == "CHANGE_ACCOUNT") {
        entry->SetChange(false);
        if (m_pMenuManger) m_pMenuManger->OnLogoutChangeScene();
    } else if (IsNothingTarget(target)) {
        entry->SetChange(false);
    } else {
        entry->SetChange(true);
    }
}

void CCOtherMenu::FixedUpdate() {
    // Logs out once when the platform login leaves its logged-in state, not again on every later frame.
    const PlatformController* platform = PlatformController::getInstance();
    // Channel 0 has no platform login to watch, so the state is not even read.
    if (!platform || platform->m_nChannelId == 0) return;
    if (platform->m_nLoginState == kPlatformLoggedIn) {
        m_bSawLoggedIn = true;
        return;
    }
    // A login that never reached state 4 causes no logout. With states 0, 4, 4, 1, 1 the flag is
    // set at the first 4, the first 1 clears it and logs out, and the second 1 stops here.
    if (!m_bSawLoggedIn) return;
    m_bSawLoggedIn = false;
    engine::log("---CCOtherMenu::FixedUpdate: the platform login ended, logging out");
    if (m_pMenuManger) m_pMenuManger->OnLogoutChangeScene();
}

void CCOtherMenu::OnMoveIn() {
    engine::log("---CCOtherMenu::OnMoveIn");
    m_strMenuId = kMenuId;
    OnShow();
    // m_fListX was read from the manager's list in Init; it stays at its earlier value when there
    // was no list then.
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCOtherMenu::OnMoveOut() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    OnHide();
}

void CCOtherMenu::OnShow() {
    social_entries::ShowHub(m_pMenuManger, m_pTopTitle, m_vecListButton, true);
}

void CCOtherMenu::OnHide() {
    social_entries::ShowHub(m_pMenuManger, m_pTopTitle, m_vecListButton, false);
}

void CCOtherMenu::OnDrawRect() {
    social_entries::DrawWordRects(m_vecListButton);
}
