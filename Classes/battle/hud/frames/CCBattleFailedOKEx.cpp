/*
 * Decides on a touch whether to revive at once or to open the query, by the number of revives
 * left.
 */
#include "battle/hud/frames/CCBattleFailedOKEx.h"

#include "battle/hud/frames/CCBattleFailedFrame.h"
#include "battle/hud/frames/CCBattleFailedReliveQuery.h"
#include "model/GameInfo.h"

CCBattleFailedOKEx* CCBattleFailedOKEx::Create(const std::string& group, const std::string& name,
                                               CCGameLayer* layer, CCBattleFailedFrame* frame) {
    auto* button = Built(new CCBattleFailedOKEx(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    return button;
}

void CCBattleFailedOKEx::DoTouched() {
    // Bypasses CCBattleFailedOK's handler, which would send the request before the count is
    // checked.
    CCBattleButton::DoTouched();
    if (GameInfo::s_gameInfo.m_userInfo.m_nRevives < 1) {
        CCBattleFailedReliveQuery* query =
            m_pBattleFaiedFrame ? m_pBattleFaiedFrame->GetBattleFailedReliveQuery() : nullptr;
        if (!query) return;
        // The query is opened first and then switched to the form that fits the balance; exactly
        // the price still counts as enough.
        query->Display();
        if (GameInfo::s_gameInfo.m_userInfo.m_dPremium >= CCBattleFailedReliveQuery::kRevivePrice)
            query->DisplayRelive();
        else
            query->DisplayFailed();
        return;
    }
    SendRevive();
}
