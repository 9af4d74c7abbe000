/*
 * Keeps up to three tab buttons, left, middle and right, as children of one bar picture, marks the
 * current one big and grays those the player's level does not yet reach. InitCmds is a second step
 * after create, since it needs the layer and owner menu that create stores. A tab that could not
 * be made stays null, and showing, hiding, sizing and graying pass over it.
 */
#include "menu/panels/UITable.h"

#include "engine/Log.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"

// The order counts: StateOf returns a menu's place in such a list from 1, so GENERAL_REBIRTH gives
// 2.
const char* const UITable::kTrainingIds[3] = {"STRENGTHEN", "GENERAL_REBIRTH", "GENERAL_PRACTICE"};
const char* const UITable::kBagIds[3] = {"GENERAL_CAMP", "GENERAL_SELL_BAG", "CHIP_BAG"};

UITable* UITable::create(const std::string& sheet, const std::string& frame, CCGameLayer* layer,
                         CCGameMenu* menu) {
    auto* table = new UITable();
    if (!table->Init(sheet, frame, layer, false)) {
        delete table;
        return nullptr;
    }
    table->m_pLayer = layer;
    table->m_pOwnerMenu = menu;
    return table;
}

void UITable::InitCmds(const std::string& sheet, const std::string& left, const std::string& middle,
                       const std::string& right) {
    const float w = GetWidth();
    struct Tab {
        CCMenuOnEndedButton*& slot;
        const std::string& frame;
        const char* key;
        float x;
    } tabs[] = {{m_pLeft, left, "left", -kSideX * w},
                {m_pMiddle, middle, "middle", 0},
                {m_pRight, right, "right", kSideX * w}};
    for (Tab& t : tabs) {
        // Each slot refers to the member itself, so a second call makes only the tabs still
        // lacking.
        if (t.slot) continue;
        CCMenuOnEndedButton* tab = CCMenuOnEndedButton::create(sheet, t.frame, m_pLayer);
        if (!tab) {
            engine::log("UITable: the tab %s (%s) cannot be made", t.key, t.frame.c_str());
            continue;
        }
        tab->OnInit(m_pOwnerMenu, "");
        tab->SetLocalPos(t.x, 0);
        tab->SetLocalZOrder(1);
        if (!AddChildTransform(t.key, tab)) {
            delete tab;
            continue;
        }
        t.slot = tab;
    }
}

CCMenuOnEndedButton* UITable::GetCmd(int state) const {
    switch (state) {
        case kLeft:
            return m_pLeft;
        case kMiddle:
            return m_pMiddle;
        // Every state but kLeft and kMiddle ends at the right tab.
        default:
            return m_pRight;
    }
}

void UITable::SetBigState(int state) {
    // All tabs are reset first, so at most one is big whichever was before.
    for (CCMenuOnEndedButton* tab : {m_pLeft, m_pMiddle, m_pRight})
        if (tab) tab->SetBigState(false);
    if (CCMenuOnEndedButton* tab = GetCmd(state)) tab->SetBigState(true);
}

void UITable::SetLevelGates(int playerLevel) {
    // A level equal to the gate is not grayed; the left tab has no gate.
    if (m_pMiddle) m_pMiddle->OnButtonGray(playerLevel < kSecondTabLevel);
    if (m_pRight) m_pRight->OnButtonGray(playerLevel < kThirdTabLevel);
}

void UITable::OnShow() {
    for (CCMenuOnEndedButton* tab : {m_pLeft, m_pMiddle, m_pRight})
        if (tab) tab->OnShow();
    CCMenuAnime::OnShow();
}

void UITable::OnHide() {
    for (CCMenuOnEndedButton* tab : {m_pLeft, m_pMiddle, m_pRight})
        if (tab) tab->OnHide();
    CCMenuAnime::OnHide();
}

int UITable::StateOf(const char* const ids[3], const std::string& menuId) {
    for (int i = 0; i < 3; ++i)
        if (menuId == ids[i]) return i + 1;
    // No place in the list holds this id.
    return 0;
}
