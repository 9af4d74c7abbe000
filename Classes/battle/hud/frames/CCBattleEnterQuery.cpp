/*
 * Ties two buttons to one pair of flags: a button's release comes back as PressOK or PressCancel,
 * and the flags keep the answer until ResetTouchs.
 */
#include "battle/hud/frames/CCBattleEnterQuery.h"

#include "battle/hud/frames/CCBattleEnterButtonCancel.h"
#include "battle/hud/frames/CCBattleEnterButtonOK.h"

namespace {
const char kSheet[] = "MainPanel";
const char kOkFrame[] = "MainPanelButtonOK.png";
const char kCancelFrame[] = "MainPanelButtonCancel.png";
}  // namespace

CCBattleEnterQuery* CCBattleEnterQuery::create(CCGameLayer* layer) {
    auto* query = new CCBattleEnterQuery();
    query->Init(layer, true);
    return query;
}

void CCBattleEnterQuery::Init(CCGameLayer* layer, bool withCancel) {
    Build(layer, withCancel, {32, "", true});
    ResetTouchs();
}

CCConnectQueryButton* CCBattleEnterQuery::MakeButton(bool ok, CCGameLayer* layer) {
    // The two branches have different pointer types; casting one to the shared base gives the
    // conditional expression a single type.
    CCConnectQueryButton* button =
        ok ? static_cast<CCConnectQueryButton*>(CCBattleEnterButtonOK::create(kSheet, kOkFrame, layer))
           : CCBattleEnterButtonCancel::create(kSheet, kCancelFrame, layer);
    button->SetConnectQuery(this);
    return button;
}

void CCBattleEnterQuery::PressOK() {
    OnHide();
    // Testing both flags keeps at most one set: Cancel after OK hides the box again, but the
    // answer stays OK.
    if (!m_bTouchOK && !m_bTouchCancel) m_bTouchOK = true;
}

void CCBattleEnterQuery::PressCancel() {
    OnHide();
    if (!m_bTouchOK && !m_bTouchCancel) m_bTouchCancel = true;
}
