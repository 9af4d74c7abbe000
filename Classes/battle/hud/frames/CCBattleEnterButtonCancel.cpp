/*
 * Makes a button whose release is passed to the query it belongs to, which does the hiding and
 * recording.
 */
#include "battle/hud/frames/CCBattleEnterButtonCancel.h"

#include "battle/hud/frames/CCBattleEnterQuery.h"

CCBattleEnterButtonCancel* CCBattleEnterButtonCancel::create(const std::string& atlas,
                                                             const std::string& frame, CCGameLayer* layer) {
    auto* button = new CCBattleEnterButtonCancel();
    button->Init(atlas, frame, layer, true);
    return button;
}

void CCBattleEnterButtonCancel::OnRelease() {
    // The cast gives null when no query, or another kind of query, is attached; the release then
    // does nothing.
    if (auto* query = dynamic_cast<CCBattleEnterQuery*>(m_pQuery)) query->PressCancel();
}
