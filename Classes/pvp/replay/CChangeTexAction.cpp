/*
 * Swaps a sprite's picture in the middle of an action sequence; the file is looked up when the
 * action runs, and a failed load keeps the old texture.
 */
#include "pvp/replay/CChangeTexAction.h"

#include "engine/Sprite.h"
#include "engine/Texture.h"

CChangeTexAction* CChangeTexAction::create(const std::string& file) {
    auto* action = new CChangeTexAction();
    action->m_strFile = file;
    action->autorelease();
    return action;
}

void CChangeTexAction::update(float) {
    auto* sprite = dynamic_cast<engine::Sprite*>(m_target);
    if (!sprite) return;
    if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(m_strFile))
        sprite->setTexture(texture);
}
