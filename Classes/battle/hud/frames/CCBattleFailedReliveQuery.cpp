/*
 * Builds the revive query from one panel, three pictures and three buttons, and shows or hides
 * them through the base frame's node list. Display starts every node, including the two buttons
 * that share a place, so DisplayRelive or DisplayFailed has to follow it to take one button and
 * one word away. Both of these only hide nodes; another Display brings them back.
 */
#include "battle/hud/frames/CCBattleFailedReliveQuery.h"

#include "battle/hud/frames/CCBattleFailedReliveCancel.h"
#include "battle/hud/frames/CCBattleFailedReliveOK.h"
#include "battle/hud/frames/CCBattleFailedShop.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr int kPanelZOrder = 1000;
constexpr float kTagY = 0.355f;
constexpr float kWordY = 0.03f;
}  // namespace

void CCBattleFailedReliveQuery::Init(CCGameLayer* layer, CCBattleFailedFrame* failedFrame) {
    m_pFailedFrame = failedFrame;
    InitPanel(layer, WindowSize());
    // Without a panel the nodes would have no parent, so none is made.
    if (!m_pPanel) return;
    m_pPanel->SetZOrder(kPanelZOrder);
    // The node when it joined the panel, else null (AddNode deletes a node it cannot place).
    auto add = [this](const char* key, auto* node, float x, float y) -> decltype(node) {
        return AddNode(key, node, x, y, 5) ? node : nullptr;
    };
    m_pTag = add("m_pTag", Picture("BattlePanelTitleRebirth.png"), 0, kTagY);
    m_pReliveWord = add("m_pReliveWord", Picture("BattlePanelWordRebirth.png"), 0, kWordY);
    m_pFailedWord = add("m_pFailedWord", Picture("BattlePanelWordShop.png"), 0, kWordY);
    m_pCancel =
        add("m_pCancel",
            CCBattleFailedReliveCancel::Create(kGroup, "BattlePanelButtonCannel", layer, failedFrame, this),
            -kButtonX, kButtonY);
    m_pOK =
        add("pOK", CCBattleFailedReliveOK::Create(kGroup, "BattlePanelButtonOK", layer, failedFrame, this),
            kButtonX, kButtonY);
    m_pShop =
        add("m_pShop", CCBattleFailedShop::Create(kGroup, "BattlePanelButtonShop", layer, failedFrame, this),
            kButtonX, kButtonY);
    Hide();
}

void CCBattleFailedReliveQuery::Display() {
    SetDisplay();
}

// Overrides the base version, which would also resume the battle; closing the query leaves the
// pause in place.
void CCBattleFailedReliveQuery::Hide() {
    SetHide();
}

void CCBattleFailedReliveQuery::DisplayRelive() {
    if (m_pShop) SetHide(m_pShop);
    if (m_pFailedWord) SetHide(m_pFailedWord);
}

void CCBattleFailedReliveQuery::DisplayFailed() {
    if (m_pOK) SetHide(m_pOK);
    if (m_pReliveWord) SetHide(m_pReliveWord);
}
