/*
 * Heals the player in ticks. Init fixes the heal per tick, the interval and the duration; Run then
 * waits for the start animation and lets RunThisType count the ticks.
 */
#include "BattleSkillManagerType3.h"

#include "battle/BattleManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/GeneralStatusInfo.h"
#include "engine/Log.h"
#include "ui/pictures/CCAnimeEx.h"

BattleSkillManagerType3::~BattleSkillManagerType3() {
    delete m_pIcon;
}

void BattleSkillManagerType3::Init(BattleUIManager* hud, CCGameLayer* layer) {
    m_pBattleUIManager = hud;
    StatusExtractOnInit();
    const GeneralStatusInfo* s = m_pStatusInfo;
    if (!s) return;
    m_fHealPerTick = s->m_fValue;
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    // The share is taken once, so a later change of the maximum HP doesn't alter the ticks.
    if (IsFraction(m_fHealPerTick) && player) m_fHealPerTick *= player->GetMaxHp();
    m_fTimeLeft = s->m_fDuration;
    m_fElapsed = 0;
    m_fTick = s->m_fInterval;
    if (m_fTick <= 0)
        engine::log(
            "--BattleSkillManagerType3::Init: interval %f is not above 0, the heal over time ends at once",
            m_fTick);
    if (const SkillAnimeInfo* icon = GetSkillAnime(1)) {
        const engine::Point at = BloodBarPos(hud);
        m_pIcon = icon->Play(layer, 0, at.x, at.y, kIconZ);
    }
}

bool BattleSkillManagerType3::RunThisType() {
    // Without an interval the ticks would never use the duration up.
    if (m_fTimeLeft <= 0 || m_fTick <= 0) return true;
    m_fElapsed += FrameFactor();
    if (m_fElapsed >= m_fTick) {
        PlayerInfo* player = BattleManager::s_pPlayerInfo;
        // A failed roll skips the heal, but the tick still uses up its time below.
        if (player && m_pStatusInfo && IsRateWan(m_pStatusInfo->m_nActRate))
            player->Heal(static_cast<int>(m_fHealPerTick), m_pBattleUIManager, std::string());
        // Time goes down by whole ticks: a duration of 10 with an interval of 3 leaves 7, 4, 1 and
        // -2, so there are four ticks.
        m_fTimeLeft -= m_fTick;
        m_fElapsed = 0;
    }
    return false;
}

bool BattleSkillManagerType3::Run() {
    if (!RunP0Logic()) return false;
    StatusExtractOnInterval();
    // The effects only run once the time is used up, one frame after the last tick.
    const bool done = RunThisType() && RunVecEffect();
    StatusExtractOnEnd(done);
    return done;
}
