/*
 * Creates the shop button with its links to the failure frame and the query. A touch stores the
 * shop as the scene entry, closes the query and then leaves.
 */
#include "battle/hud/frames/CCBattleFailedShop.h"

#include "battle/hud/frames/CCBattleFailedReliveQuery.h"

CCBattleFailedShop* CCBattleFailedShop::Create(const std::string& group, const std::string& name,
                                               CCGameLayer* layer, CCBattleFailedFrame* frame,
                                               CCBattleFailedReliveQuery* query) {
    auto* button = Built(new CCBattleFailedShop(), group, name, layer);
    // A button that could not be built is reported as null and nothing is wired.
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    button->SetBattleFailedReliveQuery(query);
    return button;
}

void CCBattleFailedShop::DoTouched() {
    CCBattleButton::DoTouched();
    SetSceneEntry(kEntryShop);
    if (m_pBattleFailedReliveQuery) m_pBattleFailedReliveQuery->Hide();
    Leave();
}
