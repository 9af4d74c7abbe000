/*
 * Fills a scrolling list with paper buttons, one for each row of the m_MenuOther table, and
 * answers their selection. Init builds the title and the entries once through AddEntry and leaves
 * them hidden. OnMoveIn shows them and hands the same vector to the manager's menu list; OnMoveOut
 * takes them out of that list and hides them again. Separately, FixedUpdate watches the platform
 * login and asks the manager for a logout when it ends. The "Word" key ties each entry to its
 * label across the methods.
 */
#include "menu/social/CCOtherMenu.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMenuTable.h"
#include "menu/CCMenuButtonList.h"
#include "menu/CCMenuTopTitle.h"
#include "menu/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "model/PlatformController.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {
constexpr int kParkedZOrder = -1900;
constexpr float kLabelSize = 32;
constexpr float kLabelAbove = 0.06f;  // of the button height
const engine::Size kPlainLabelBox(180, 32);
const engine::Color3B kLabelColour(202, 156, 102);
const engine::Color3B kLabelOutline(58, 18, 11);
constexpr int kOutlineEffect = 2;
constexpr float kOutlineWidth = 1.5f;
constexpr float kTitleSlide = 0.35f;

// The rows in ascending order of their numeric id (a plain text order would put "10" before "2").
std::vector<const CMenuTable*> RowsInOrder(const CResTable& table) {
    std::vector<std::pair<long, const CMenuTable*>> rows;
    for (const auto& entry : table.GetStrData()) {
        const auto* row = dynamic_cast<const CMenuTable*>(entry.second);
        // Entries of another type are left out. An id that does not start with a number reads as 0
        // and so sorts before the positive ones.
        if (row) rows.emplace_back(std::strtol(entry.first.c_str(), nullptr, 10), row);
    }
    // Only the numbers are compared, and the stable sort keeps rows with equal ids in table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const CMenuTable*> out;
    for (const auto& r : rows) out.push_back(r.second);
    return out;
}

bool IsNothingTarget(const std::string& target) {
    // Targets that OnSelect answers without a menu change.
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
    // Must run first: AddEntry works through m_pMenuManger, which this class does not set itself.
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) {
        engine::log("---CCOtherMenu::Init: no layer, the menu shows nothing");
        return;
    }
    if (CCMenuAnime* panel = manager->GetTitlePanel()) {
        m_pTopTitle = CCMenuTopTitle::create("MainOther", "TitleOther.png", layer);
        if (m_pTopTitle && !panel->AddChildTransform("OtherMenu_Title", m_pTopTitle)) {
            delete m_pTopTitle;
            // Cleared after the delete, since OnShow and OnHide test this pointer before using it.
            m_pTopTitle = nullptr;
        }
    }
    for (const CMenuTable* row : RowsInOrder(CGameTable::s_gameTable.m_MenuOther)) {
        AddEntry(CGameTable::s_gameTable.FindLanguage(row->m_strResources), row->m_strChangeMenuId, true,
                 kLabelSize, true);
    }
    // The channel entries (feedback, forum, assistant centre, logout) belong to channels 3, 4 and 5; this
    // build's channel has none.
    if (CCMenuButtonList* list = manager->GetMenuList()) m_fListX = list->GetRenderPositionX();
    // Also hides the manager's title panel, as OnHide covers both.
    OnHide();
}

void CCOtherMenu::AddEntry(const std::string& text, const std::string& targetId, bool change, float fontSize,
                           bool fitToButton) {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) return;
    CCPaperStageButton* entry = CCPaperStageButton::create("MainOther", "FrameOtherPaper.png", layer);
    if (!entry) return;
    entry->SetZOrder(kParkedZOrder);
    entry->SetManager(m_pMenuManger);
    entry->SetOwnerId(kMenuId);
    entry->SetTargetId(targetId);
    entry->SetChange(change);
    // Table entries centre their text in a box of the button's own size; entries from
    // AddOtherFunction use the fixed 180 x 32 box.
    const engine::Size box = fitToButton ? entry->GetOrginalSize() : kPlainLabelBox;
    CCFontShadowEx* label =
        CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, fontSize, box, layer);
    if (label) {
        label->SetHorizontalAlignment(CCFontEx::kAlignCentre);
        label->SetColor(kLabelColour);
        label->SetShadow(kLabelOutline, kOutlineEffect, kOutlineWidth);
        // Measured from the button's centre: a button 100 high lifts the text by 6.
        label->SetLocalPos(0, kLabelAbove * entry->GetHeight());
        // No pointer to the label is kept, so a refused one can simply be deleted; the entry then
        // goes into the list without text.
        if (!entry->AddChildTransform("Word", label)) delete label;
    }
    m_vecListButton.push_back(entry);
}

void CCOtherMenu::AddOtherFunction(const std::string& label, const std::string& targetId) {
    AddEntry(label, targetId, false, kLabelSize, false);
}

void CCOtherMenu::OnSelect(void* sender) {
    // The cast is unchecked, so the sender must be a CCPaperStageButton pointer. Find then drops
    // entries that this menu does not hold.
    auto* entry = static_cast<CCPaperStageButton*>(sender);
    if (!entry || !Find(entry)) return;
    const std::string& target = entry->GetTargetId();
    if (target == "CHANGE_ACCOUNT") {
        // The flag is set before the scene change is requested, and the entry is not touched
        // afterwards.
        entry->SetChange(false);
        if (m_pMenuManger) m_pMenuManger->OnLogoutChangeScene();
    } else if (IsNothingTarget(target)) {
        entry->SetChange(false);
    } else {
        // Each selection writes the flag anew, so this replaces the value given to AddEntry,
        // including the false from AddOtherFunction.
        entry->SetChange(true);
    }
}

void CCOtherMenu::FixedUpdate() {
    // Logs out once when the platform login leaves its logged-in state, not again on every later frame.
    const PlatformController* platform = PlatformController::getInstance();
    // Channel 0 is not watched for a login at all.
    if (!platform || platform->m_nChannelId == 0) return;
    if (platform->m_nLoginState == kPlatformLoggedIn) {
        m_bSawLoggedIn = true;
        return;
    }
    // A login that was never seen does not count as ended. For the states out, in, in, out, out
    // the logout comes on the fourth frame only; a new login arms it again.
    if (!m_bSawLoggedIn) return;
    m_bSawLoggedIn = false;
    engine::log("---CCOtherMenu::FixedUpdate: the platform login ended, logging out");
    if (m_pMenuManger) m_pMenuManger->OnLogoutChangeScene();
}

void CCOtherMenu::OnMoveIn() {
    engine::log("---CCOtherMenu::OnMoveIn");
    m_strMenuId = kMenuId;
    OnShow();
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCOtherMenu::OnMoveOut() {
    // The buttons leave the shared list but stay in m_vecListButton, ready for the next OnMoveIn.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    OnHide();
}

void CCOtherMenu::OnShow() {
    if (m_pTopTitle) m_pTopTitle->OnShow();
    for (CCListButton* entry : m_vecListButton) {
        entry->OnShow();
        // The label is switched by its own call beside the button's, here and in OnHide.
        if (auto* word = dynamic_cast<CCFontShadowEx*>(entry->GetChild("Word"))) word->OnShow();
    }
    CCMenuAnime* panel = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr;
    if (panel) {
        panel->OnShow();
        panel->OnButtonElasticMoveInX(kTitleSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCOtherMenu::OnHide() {
    if (m_pTopTitle) m_pTopTitle->OnHide();
    for (CCListButton* entry : m_vecListButton) {
        entry->OnHide();
        if (auto* word = dynamic_cast<CCFontShadowEx*>(entry->GetChild("Word"))) word->OnHide();
    }
    CCMenuAnime* panel = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr;
    if (panel) {
        // Ends a slide that may still be running from OnShow before the panel is hidden.
        panel->StopMoveInAction();
        panel->OnHide();
    }
}

void CCOtherMenu::OnDrawRect() {
    for (CCListButton* entry : m_vecListButton) {
        if (CCTransform* word = entry->GetChild("Word")) word->DisplayRect();
    }
}
