/*
 * Puts a stored text on the target label each time it is updated; a target of neither label kind
 * is left as it is.
 */
#include "pvp/replay/CSetStringAction.h"

#include "engine/Label.h"

CSetStringAction* CSetStringAction::create(const std::string& text) {
    auto* action = new CSetStringAction();
    action->m_strText = text;
    action->autorelease();
    return action;
}

void CSetStringAction::update(float) {
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(m_target))
        ttf->setString(m_strText);
    else if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(m_target))
        atlas->setString(m_strText);
}
