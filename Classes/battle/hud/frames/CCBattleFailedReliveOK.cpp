/*
 * Confirms a revive: a touch closes the query and then sends the request through the inherited
 * SendRevive.
 */
#include "battle/hud/frames/CCBattleFailedReliveOK.h"

#include "battle/hud/frames/CCBattleFailedReliveQuery.h"

CCBattleFailedReliveOK* CCBattleFailedReliveOK::Create(const std::string& group, const std::string& name,
                                                       CCGameLayer* layer, CCBattleFailedFrame* frame,
                                                       CCBattleFailedReliveQuery* query) {
    auto* button = Built(new CCBattleFailedReliveOK(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    button->SetBattleFailedReliveQuery(query);
    return button;
}

void CCBattleFailedReliveOK::DoTouched() {
    // Only the query is hidden here, not the failure frame; with no query set, the request is
    // still sent.
    if (m_pBattleFailedReliveQuery) m_pBattleFailedReliveQuery->Hide();
    SendRevive();
}
