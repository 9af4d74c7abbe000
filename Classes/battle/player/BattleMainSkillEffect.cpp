/*
 * Loads and owns the banner picture that the subclasses animate.
 */
#include "BattleMainSkillEffect.h"

#include "ui/pictures/CCAnimeEx.h"

BattleMainSkillEffect::~BattleMainSkillEffect() {
    delete m_pAnime;
}

void BattleMainSkillEffect::Init(const std::string& name, CCGameLayer* layer, const engine::Point& point) {
    // A repeated Init would otherwise leak the former picture.
    delete m_pAnime;
    m_pAnime = CCAnimeEx::Create(kNameSheet, name + ".png", layer);
    if (m_pAnime) m_pAnime->SetPosition(point.x, point.y);
    m_sState = kStateRunning;
}
