/*
 * Builds a campaign map's tab strip, marks the tab of the current map and turns a tapped tab into
 * a menu change. Tabs and maps are linked only by the id array: tab state s stands at index s - 1,
 * so the order of the ids must follow the order of the tabs.
 */
#include "menu/campaign/CCMapTabs.h"

#include "engine/Director.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "menu/panels/UITable.h"

namespace {
constexpr float kStripX = -0.2f, kStripY = 0.575f;  // of the back panel's size, from the window centre
}

const char* const CCMapTabs::kMapIds[3] = {"BATTLE_BIG", "BATTLE_HERO_BIG", "EVENT_BATTLE_BIG"};

UITable* CCMapTabs::Create(CCGameMenu* owner, CCGameLayer* layer) {
    if (!layer) return nullptr;
    UITable* table = UITable::create("MainUI", "ButtonTitlePanel.png", layer, owner);
    if (!table) return nullptr;
    table->InitCmds("FrameStage", "ButtonBigStage.png", "ButtonHeroStage.png", "ButtonEventStage.png");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const CCTransform* back =
        owner && owner->GetMenuManger() ? owner->GetMenuManger()->GetMenuBack() : nullptr;
    const auto* panel = dynamic_cast<const CCMenuAnime*>(back);
    // The offsets are fractions of half the back panel: with a 1000 by 600 panel the strip sits at
    // x -100 and y +172.5 from the window centre. Without a panel the window size is the measure.
    const float w = panel ? panel->GetWidth() : win.width, h = panel ? panel->GetHeight() : win.height;
    table->SetPosition(win.width * 0.5f + kStripX * w * 0.5f, win.height * 0.5f + kStripY * h * 0.5f);
    table->SetZOrder(1);
    table->OnHide();
    return table;
}

void CCMapTabs::Show(UITable* table, const std::string& menuId) {
    if (!table) return;
    table->OnShow();
    // An id that matches no tab leaves the marking as it was.
    for (int state = UITable::kLeft; state <= UITable::kRight; ++state)
        if (menuId == kMapIds[state - 1]) table->SetBigState(state);
}

bool CCMapTabs::OnTab(CCGameMenu* owner, UITable* table, const void* sender) {
    if (!owner || !table || !sender) return false;
    for (int state = UITable::kLeft; state <= UITable::kRight; ++state) {
        if (sender != table->GetCmd(state)) continue;
        owner->ChangeToMenu(kMapIds[state - 1]);
        return true;
    }
    return false;
}
