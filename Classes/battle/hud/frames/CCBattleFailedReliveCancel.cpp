/*
 * Closes the query on a touch and sends nothing, keeping the frame and query pointers of its
 * parent class.
 */
#include "battle/hud/frames/CCBattleFailedReliveCancel.h"

#include "battle/hud/frames/CCBattleFailedReliveQuery.h"

CCBattleFailedReliveCancel* CCBattleFailedReliveCancel::Create(const std::string& group,
                                                               const std::string& name, CCGameLayer* layer,
                                                               CCBattleFailedFrame* frame,
                                                               CCBattleFailedReliveQuery* query) {
    auto* button = Built(new CCBattleFailedReliveCancel(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    button->SetBattleFailedReliveQuery(query);
    return button;
}

void CCBattleFailedReliveCancel::DoTouched() {
    // Goes straight to CCBattleButton, because the parent is the query's OK button and its handler
    // would send the revive request.
    CCBattleButton::DoTouched();
    if (m_pBattleFailedReliveQuery) m_pBattleFailedReliveQuery->Hide();
}
