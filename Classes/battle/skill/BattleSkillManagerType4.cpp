/*
 * Starts a status and counts its duration down. For enemy debuffs, Init walks the targets and lets
 * the virtual hooks decide what each enemy gets, whether it is hit at once and when further
 * statuses chain. Player buffs call BeginBuff instead and add their own entry after it. Both kinds
 * share m_fTimeLeft and Run.
 */
#include "BattleSkillManagerType4.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/skill/BattleEffectEnemyBuff.h"
#include "battle/skill/GeneralStatusInfo.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "ui/CCSpriteManager.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

BattleSkillManagerType4::~BattleSkillManagerType4() {
    delete m_pIcon;
}

void BattleSkillManagerType4::ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                                          const std::vector<std::string>& frames) {
    enemy->SetAttDownBuff(m_pStatusInfo->m_fValue, m_pStatusInfo->m_fDuration, sheet, frames);
}

void BattleSkillManagerType4::Init(const SkillTargets& enemies, BattleUIManager*) {
    // Stored before the early return, because the interval and end chains also read this set.
    m_setTargets = enemies;
    const GeneralStatusInfo* s = m_pStatusInfo;
    EnemyManager* manager = Enemies();
    if (!s || !manager) return;
    const SkillAnimeInfo* hit = GetSkillAnime(0);
    const SkillAnimeInfo* icon = GetSkillAnime(1);
    const std::string noSheet;
    const std::vector<std::string> noFrames;
    for (uint32_t serial : m_setTargets) {
        EnemyInfo* e = manager->FindEnemy(serial);
        // Each enemy on the field gets its own roll. The field test comes first and also covers a
        // serial for which no enemy was found.
        if (!IsOnField(e) || !IsRateWan(s->m_nActRate)) continue;
        // If no enemy passes, the time stays 0 and the status ends as soon as its start animation
        // allows.
        if (SetsTime()) m_fTimeLeft = s->m_fDuration;
        ApplyDebuff(e, icon ? icon->m_strSheet : noSheet, icon ? icon->m_vecFrames : noFrames);
        if (HitsAtOnce() && s->m_fValue > 0) HitAtOnce(e);
        if (hit && ShowsHitEffect() && e->GetNode()) {
            auto* effect = new BattleEffectEnemyBuff();
            effect->Init(m_pManager, nullptr, m_pStatusInfo, hit, icon ? icon->m_strSound : noSheet,
                         manager->GetEffectLayer(), e->GetNode()->GetPositionX(),
                         e->GetNode()->GetPositionY());
            // From here the effect belongs to this object, and Run holds the status open until it
            // has played.
            PushBackBattleEffect(effect);
        }
        // Three affected enemies mean three chances to chain, each with the whole target set.
        if (ChainsAt() == kChainPerEnemy) StatusExtractOnInit();
    }
    // This chains once even when no enemy passed its roll.
    if (ChainsAt() == kChainOnce) StatusExtractOnInit();
}

// A value of 0.1 against 500 maximum HP gives 50; with an off-target ratio of 0.5, an enemy
// outside the lists takes 25.
void BattleSkillManagerType4::HitAtOnce(EnemyInfo* enemy) {
    const GeneralStatusInfo* s = m_pStatusInfo;
    float v = s->m_fValue;
    if (IsFraction(v)) v *= enemy->GetMaxHP();
    if (!Matches(enemy, s->m_vecTargetQuality, s->m_vecTargetType)) v *= s->m_fTargetLevel;
    if (v <= 0) v = 1;
    const int damage = static_cast<int>(v);
    enemy->DisplayNumbers(damage, false, true, false);
    enemy->DisplayBloodBar();
    enemy->SetHP(enemy->GetHP() - damage);
}

void BattleSkillManagerType4::PlayBuffIcon(CCGameLayer* layer) {
    const SkillAnimeInfo* icon = GetSkillAnime(1);
    if (!icon) return;
    const engine::Point at = m_pManager ? m_pManager->GetGeneralPos() : engine::Point();
    // A repeated call replaces the old icon instead of losing it.
    delete m_pIcon;
    m_pIcon = icon->Play(layer, 0, at.x, at.y, kIconZ);
    if (m_pIcon && m_pIcon->GetSprite())
        m_pIcon->GetSprite()->runAction(CCSpriteManager::CreateRepeatFade(kIconFadeSeconds, 0));
    icon->PlaySound();
}

// The list is only tested for null, so an untyped pointer serves both kinds of player list. The
// caller adds its entry only after true.
bool BattleSkillManagerType4::BeginBuff(const void* list, CCGameLayer* layer) {
    if (!list || !m_pStatusInfo) {
        engine::log("--BattleSkillManagerType4: no player list for status type %d",
                    m_pStatusInfo ? m_pStatusInfo->m_sType : -1);
        m_fTimeLeft = 0;
        return false;
    }
    PlayBuffIcon(layer);
    m_fTimeLeft = m_pStatusInfo->m_fDuration;
    return true;
}

// The test comes before the countdown, so the end shows one call after the time runs out: from 2
// with a factor of 1, the third call returns true.
bool BattleSkillManagerType4::RunTypeLogic() {
    if (m_fTimeLeft <= 0) return true;
    m_fTimeLeft -= FrameFactor();
    return false;
}

bool BattleSkillManagerType4::Run() {
    if (!RunP0Logic()) return false;
    StatusExtractOnInterval();
    const bool timeUp = RunTypeLogic();
    // Called outside the condition below so that hit pictures keep moving while the duration runs.
    const bool effectsDone = RunVecEffect();
    const bool done = timeUp && effectsDone;
    StatusExtractOnEnd(done);
    return done;
}
