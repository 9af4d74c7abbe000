/*
 * Lays out a title, a text and a single centred OK button on a panel.
 */
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"

#include "battle/hud/frames/CCBattleFailedNoReliveOK.h"
#include "ui/pictures/CCAnimeEx.h"

void CCBattleFailedNoReliveFrame::Init(CCGameLayer* layer) {
    InitPanel(layer, WindowSize());
    // Without a panel there is nothing to hold the nodes, so the frame stays empty.
    if (!m_pPanel) return;
    AddNode("pTitle", Picture("BattlePanelTitleFailed.png"), 0, kTitleY, 1);
    AddNode("pText", Picture("BattlePanelWordFail.png"), 0, kTextY, 1);
    AddNode("pOK", CCBattleFailedNoReliveOK::Create(kGroup, "BattlePanelButtonOK", layer, this), 0, kButtonY,
            5);
}
