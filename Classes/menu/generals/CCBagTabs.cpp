/*
 * Builds the tab strip, marks one of its tabs and turns a touch on a tab into a menu change. The
 * strip starts hidden, and the calling menu keeps the pointer and passes it back to Show and
 * OnTab.
 */
#include "menu/generals/CCBagTabs.h"

#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/panels/UITable.h"

UITable* CCBagTabs::Create(CCGameMenu* owner, CCGameLayer* layer) {
    if (!layer) return nullptr;
    UITable* table = UITable::create("MainUI", "ButtonTitlePanel.png", layer, owner);
    if (!table) return nullptr;
    table->InitCmds("MainBag", "ButtonBag.png", "ButtonSell.png", "ButtonSoul.png");
    table->OnHide();
    return table;
}

void CCBagTabs::Show(UITable* table, const char* menuId) {
    if (!table) return;
    table->OnShow();
    table->SetBigState(UITable::StateOf(UITable::kBagIds, menuId));
}

bool CCBagTabs::OnTab(CCGameMenu* owner, UITable* table, const void* sender) {
    if (!owner || !table || !sender) return false;
    for (int state = UITable::kLeft; state <= UITable::kRight; ++state) {
        if (sender != table->GetCmd(state)) continue;
        // The menu ids sit one place below their tab's state in kBagIds, hence the minus one.
        owner->ChangeToMenu(UITable::kBagIds[state - 1]);
        return true;
    }
    return false;
}
