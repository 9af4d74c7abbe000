/*
 * Keeps a projectile flying after a hit, where the base would stop it. Each Run in flight first
 * clears finished hit pictures, then moves, then looks for one new enemy, whose serial goes into
 * m_setHit so that later frames pass it over. The effect ends only when the flight has arrived and
 * the last hit picture is gone.
 */
#include "BattleEffectType2.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/skill/BattleSkillType.h"
#include "battle/skill/SkillAnimeInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

BattleEffectType2::~BattleEffectType2() {
    for (CCAnimeEx* anime : m_vecAnimeTwo) delete anime;
}

bool BattleEffectType2::InitInRow(BattleSkillManager* manager, GeneralSkillInfo* skill,
                                  GeneralStatusInfo* status, const std::vector<SkillAnimeInfo>& animations,
                                  CCGameLayer* layer, int row, const DamageInfo& damage, int effectTime,
                                  int16_t rectType, float rectRate, float target, float x) {
    // Rows count downwards from the field's top, an eighth of the window width each: row 2 at
    // width 640 lies 160 below it.
    const float y =
        BattleSkillType::FieldTop() - static_cast<float>(row) * BattleSkillType::WindowWidth() / 8;
    return InitInfo(manager, skill, status, animations, layer, row, damage, effectTime, rectType, rectRate,
                    target, x, y);
}

bool BattleEffectType2::MoveOn() {
    if (m_fY < m_fTarget) MoveTo(m_fX, m_fY + m_fSpeed * BattleSkillType::FrameFactor());
    return m_fY < m_fTarget;
}

void BattleEffectType2::RunAnimeTwo() {
    for (size_t i = 0; i < m_vecAnimeTwo.size();) {
        // The index stays put after an erase, since the next picture has moved into its place.
        if (m_vecAnimeTwo[i]->IsAnimeDone()) {
            delete m_vecAnimeTwo[i];
            m_vecAnimeTwo.erase(m_vecAnimeTwo.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void BattleEffectType2::EnemyAttackedLogic(bool flip) {
    EnemyManager* enemies = Enemies();
    if (!enemies) return;
    const engine::Rect rect = HitRect();
    for (EnemyInfo* e : enemies->GetVecEnemy()) {
        if (!BattleSkillType::IsOnField(e) || m_setHit.count(e->GetSerial())) continue;
        if (!e->GetNode() || !e->GetNode()->ContainsTouchLocation(rect)) continue;
        m_setHit.insert(e->GetSerial());
        Strike(e);
        if (m_pAnimeTwo) {
            if (CCAnimeEx* hit = m_pAnimeTwo->Play(m_pLayer, 1, m_fX, m_fY, 0)) {
                hit->SetFlipX(flip);
                m_vecAnimeTwo.push_back(hit);
            }
            m_pAnimeTwo->PlaySound();
        }
        return;
    }
}

bool BattleEffectType2::Run() {
    if (m_sState != kFlying) return m_vecAnimeTwo.empty();
    RunAnimeTwo();
    const bool flying = MoveOn();
    if (!flying && m_pAnime) m_pAnime->StopAnime();
    // After arrival the projectile stands at its last point and can still hit while a hit picture
    // plays, and the new picture then prolongs the effect.
    if (flying || !m_vecAnimeTwo.empty()) EnemyAttackedLogic(IsFlipHit());
    if (flying || !m_vecAnimeTwo.empty()) return false;
    m_sState = kImpactPlaying;
    return true;
}
