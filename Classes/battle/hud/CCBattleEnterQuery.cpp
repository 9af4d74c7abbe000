/*
 * Makes the OK and cancel presses exclude each other: both call OnHide, but once either flag is
 * set, later presses leave the recorded answer as it is.
 */
#include "CCBattleEnterQuery.h"

CCBattleEnterQuery* CCBattleEnterQuery::create(CCGameLayer* layer) {
    auto* query = new CCBattleEnterQuery();
    query->Init(layer, true);
    return query;
}

void CCBattleEnterQuery::Init(CCGameLayer* layer, bool withCancel) {
    CCConnectQuery::Init(layer, withCancel);
    ResetTouchs();
}

void CCBattleEnterQuery::PressOK() {
    OnHide();
    if (!m_bTouchOK && !m_bTouchCancel) m_bTouchOK = true;
}

void CCBattleEnterQuery::PressCancel() {
    OnHide();
    if (!m_bTouchOK && !m_bTouchCancel) m_bTouchCancel = true;
}
