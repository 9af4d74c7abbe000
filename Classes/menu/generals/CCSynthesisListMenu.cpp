/*
 * Builds a titled list menu with one paper button per row of the synthesis table and shows it
 * while the menu is open. Init creates the title, back button and rows once and leaves them
 * hidden. OnMoveIn shows them and hands the rows to the manager's shared list, and OnMoveOut takes
 * them back before hiding everything. A tap on any row leads to the same point-set menu.
 */
#include "menu/generals/CCSynthesisListMenu.h"

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMenuTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "menu/social/SocialMenuEntries.h"

CCSynthesisListMenu* CCSynthesisListMenu::create(MenuManger* manager) {
    auto* menu = new CCSynthesisListMenu();
    menu->Init(manager);
    return menu;
}

void CCSynthesisListMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_strMenuId = kMenuId;
    friend_parts::MakeTitle(this, "MainSynthesis", "TitleSynthesis.png", "SynthesisList_Title",
                            "SynthesisList_return", kBackTarget, m_pTopTitle, m_pBackButton);
    CGameTable& tables = CGameTable::s_gameTable;
    for (const CMenuTable* row : social_entries::RowsInOrder(tables.m_MenuSynthesis)) {
        // The entry's own switch stays off: OnSelect decides where it leads.
        CCPaperStageButton* entry = social_entries::Create(
            manager, kMenuId, tables.FindLanguage(row->m_strResources), kRowTarget, false, true);
        // A row whose button can't be created is skipped, so the list may hold fewer entries than
        // the table.
        if (!entry) continue;
        m_vecListButton.push_back(entry);
        m_mapValue[entry] = row->m_strChangeMenuId;
    }
    // The shared list's x is read once here and passed back on every OnMoveIn; without a manager
    // or list, m_fListX is left as it was.
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX();
    OnHide();
}

// Looks the button up by pointer; one that Init did not store gives an empty string.
std::string CCSynthesisListMenu::GetRowValue(const CCListButton* entry) const {
    auto found = m_mapValue.find(entry);
    return found == m_mapValue.end() ? std::string() : found->second;
}

void CCSynthesisListMenu::OnSelect(void* sender) {
    auto* entry = static_cast<CCListButton*>(sender);
    // Null senders and entries that Find does not return are ignored.
    if (!entry || !Find(entry)) return;
    // The target is the fixed kPointSetId, not the row's stored menu id; if the manager has no
    // such menu, the tap only logs.
    if (m_pMenuManger && m_pMenuManger->GetGameMenu(kPointSetId)) {
        ChangeToMenu(kPointSetId);
        return;
    }
    engine::log("============== error");
}

void CCSynthesisListMenu::OnShow() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), true);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), true);
    social_entries::Show(m_vecListButton, true);
}

void CCSynthesisListMenu::OnHide() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
    social_entries::Show(m_vecListButton, false);
}

void CCSynthesisListMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    OnShow();
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
}

void CCSynthesisListMenu::OnMoveOut() {
    TakeRowsFromSharedList();
    OnHide();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
}

void CCSynthesisListMenu::OnDrawRect() {
    social_entries::DrawWordRects(m_vecListButton);
}
