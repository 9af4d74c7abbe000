/*
 * Makes a button that leaves its whole effect to the query it belongs to, calling it on release.
 */
#include "battle/hud/frames/CCBattleEnterButtonOK.h"

#include "battle/hud/frames/CCBattleEnterQuery.h"

CCBattleEnterButtonOK* CCBattleEnterButtonOK::create(const std::string& atlas, const std::string& frame,
                                                     CCGameLayer* layer) {
    auto* button = new CCBattleEnterButtonOK();
    button->Init(atlas, frame, layer, true);
    return button;
}

void CCBattleEnterButtonOK::OnRelease() {
    // PressOK exists only on CCBattleEnterQuery, so any other query, or none, makes the cast null
    // and the release is ignored.
    if (auto* query = dynamic_cast<CCBattleEnterQuery*>(m_pQuery)) query->PressOK();
}
