/*
 * Starts a picture and a sound in Init, then only reports through Run whether the picture has
 * finished.
 */
#include "BattleEffectEnemyBuff.h"

#include "battle/skill/SkillAnimeInfo.h"
#include "foundation/CCAudioEx.h"
#include "ui/pictures/CCAnimeEx.h"

BattleEffectEnemyBuff::~BattleEffectEnemyBuff() {
    delete m_pAnime;
}

void BattleEffectEnemyBuff::Init(BattleSkillManager* manager, GeneralSkillInfo* skill,
                                 GeneralStatusInfo* status, const SkillAnimeInfo* anime,
                                 const std::string& sound, CCGameLayer* layer, float x, float y) {
    m_pManager = manager;
    InitSkillPoint(skill, status);
    m_pLayer = layer;
    if (anime) m_pAnime = anime->Play(layer, 1, x, y, kZOrder);
    if (!sound.empty()) CCAudioEx::Shared().PlaySound(sound, false);
}

bool BattleEffectEnemyBuff::Run() {
    // With no picture, from a null animation or a Play that returned null, the effect is done on
    // its first Run.
    return !m_pAnime || m_pAnime->IsAnimeDone();
}
