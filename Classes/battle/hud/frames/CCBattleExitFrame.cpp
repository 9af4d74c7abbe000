/*
 * Lays out a title, a question and two mirrored buttons on a panel, giving each button the frames
 * it acts on when touched.
 */
#include "battle/hud/frames/CCBattleExitFrame.h"

#include "battle/hud/frames/CCBattleExitCancel.h"
#include "battle/hud/frames/CCBattleExitOK.h"
#include "ui/pictures/CCAnimeEx.h"

void CCBattleExitFrame::Init(CCGameLayer* layer, CCBattlePauseFrame* pauseFrame) {
    InitPanel(layer, WindowSize());
    if (!m_pPanel) return;
    AddNode("pTitle", Picture("BattlePanelTitleQuit.png"), 0, kTitleY, 1);
    AddNode("pText", Picture("BattlePanelWordQuit.png"), 0, kTextY, 1);
    // Cancel gets both frames because it swaps them; OK gets only this one, which it hides before
    // leaving.
    AddNode("pCancel", CCBattleExitCancel::Create(kGroup, "BattlePanelButtonCannel", layer, pauseFrame, this),
            -kButtonX, kButtonY, 5);
    AddNode("pOK", CCBattleExitOK::Create(kGroup, "BattlePanelButtonOK", layer, this), kButtonX, kButtonY, 5);
}
