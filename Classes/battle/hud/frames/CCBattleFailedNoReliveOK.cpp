/*
 * Ends a lost battle on one touch: it picks the campaign map, hides its frame if it has one, and
 * leaves.
 */
#include "battle/hud/frames/CCBattleFailedNoReliveOK.h"

#include "battle/hud/frames/CCBattlePauseFrame.h"

CCBattleFailedNoReliveOK* CCBattleFailedNoReliveOK::Create(const std::string& group, const std::string& name,
                                                           CCGameLayer* layer, CCBattlePauseFrame* frame) {
    auto* button = Built(new CCBattleFailedNoReliveOK(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedNoRelive(frame);
    return button;
}

void CCBattleFailedNoReliveOK::DoTouched() {
    // The destination has to be chosen before Leave, which takes no argument to name it.
    SetSceneEntry(kEntryCampaignMap);
    if (m_pBattleFaiedNoRelive) m_pBattleFaiedNoRelive->Hide();
    Leave();
}
