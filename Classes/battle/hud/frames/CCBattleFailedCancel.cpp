/*
 * Supplies the two outcomes that the failure buttons share, leaving for a chosen scene or asking
 * for a revive; derived classes pick one in their own DoTouched.
 */
#include "battle/hud/frames/CCBattleFailedCancel.h"

#include "battle/hud/frames/CCBattleFailedFrame.h"
#include "battle/BattleManager.h"
#include "model/GameInfo.h"

const char* const CCBattleFailedCancel::kReviveSound = "but016";

CCBattleFailedCancel* CCBattleFailedCancel::Create(const std::string& group, const std::string& name,
                                                   CCGameLayer* layer, CCBattleFailedFrame* frame) {
    auto* button = Built(new CCBattleFailedCancel(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    return button;
}

void CCBattleFailedCancel::DoTouched() {
    CCBattleButton::DoTouched();
    LeaveTo(kEntryCampaignMap);
}

void CCBattleFailedCancel::LeaveTo(int16_t sceneEntry) {
    // The entry is set first, so that Leave finds the destination in place; a null frame skips
    // only the hiding.
    SetSceneEntry(sceneEntry);
    if (m_pBattleFaiedFrame) m_pBattleFaiedFrame->Hide();
    Leave();
}

void CCBattleFailedCancel::SendRevive() {
    GameInfo::s_gameInfo.m_audio.PlaySound(kReviveSound, false);
    // Without a battle manager the sound still plays, but no request goes out.
    if (BattleManager::s_pBattleManager) BattleManager::s_pBattleManager->SendRelivePack();
}
