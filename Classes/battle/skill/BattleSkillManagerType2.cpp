/*
 * Heals during Init, so Run only waits: for the start animation, then the heal animation, then the
 * effects.
 */
#include "BattleSkillManagerType2.h"

#include "battle/BattleManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "ui/pictures/CCAnimeEx.h"

BattleSkillManagerType2::~BattleSkillManagerType2() {
    delete m_pAnime;
}

void BattleSkillManagerType2::Init(BattleUIManager* hud, CCGameLayer* layer) {
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    if (m_pSkillInfo && player) {
        float v = m_pSkillInfo->m_fValue;
        // A value of 0.25 with a maximum of 800 HP heals 200; a value of 50 stays 50.
        if (BattleSkillType::IsFraction(v)) v *= player->GetMaxHp();
        player->Heal(static_cast<int>(v), hud, std::string());
    }
    if (const SkillAnimeInfo* anime = GetSkillAnime(0)) {
        const engine::Point at = BloodBarPos(hud);
        m_pAnime = anime->Play(layer, 1, at.x, at.y, kZOrder);
    }
    SkillExtractOnInit();
}

bool BattleSkillManagerType2::Run() {
    if (!RunP0Logic()) return false;
    // Without a heal animation the pointer is null and counts as played, so the skill can still
    // end.
    const bool done = (!m_pAnime || m_pAnime->IsAnimeDone()) && RunVecEffect();
    SkillExtractOnEnd(done);
    return done;
}
