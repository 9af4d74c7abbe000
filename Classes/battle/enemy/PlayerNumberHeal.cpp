/*
 * Creates the player side's heal numbers and keeps a skill picture in step with them: the
 * inherited Run calls OnMoved and OnFadeOut, which pass the movement and the fade on to the
 * picture.
 */
#include "PlayerNumberHeal.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "ui/pictures/CCAnimeEx.h"

PlayerNumberHeal* PlayerNumberHeal::Create(const std::string& atlas, const std::string& atlas2,
                                           CCGameLayer* layer, const engine::Point& p,
                                           const engine::Size& box, int alignment) {
    return CreateEnemyNumber<PlayerNumberHeal>(atlas, atlas2, layer, p, box, alignment);
}

PlayerNumberHeal::~PlayerNumberHeal() {
    delete m_pSkillEffect;
}

void PlayerNumberHeal::InitSkillEffect(const std::string& name, CCGameLayer* layer, const engine::Point& p) {
    // The picture is owned here, so a second call must drop the first one before the pointer is
    // overwritten.
    delete m_pSkillEffect;
    m_pSkillEffect = CCAnimeEx::Create(kNameSheet, name + ".png", layer);
    if (m_pSkillEffect) m_pSkillEffect->SetPosition(p.x, p.y);
}

void PlayerNumberHeal::OnMoved(float dy) {
    if (m_pSkillEffect) m_pSkillEffect->MoveY(dy);
}

void PlayerNumberHeal::OnFadeOut() {
    if (m_pSkillEffect && m_pSkillEffect->GetSprite())
        m_pSkillEffect->GetSprite()->runAction(engine::FadeOut::create(kFadeSeconds));
}
