#include "BattleEffectType6.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/skill/BattleSkillType.h"
#include "ui/pictures/CCAnimeEx.h"

bool BattleEffectType6::Covers(const EnemyInfo* enemy) const {
    return static_cast<int>(enemy->GetRow()) == m_nIndex;
}

bool BattleEffectType6::Run() {
    if (m_sState == kFlying) {
        if (m_pAnime && !m_pAnime->IsAnimeDone()) return false;
        if (EnemyManager* enemies = Enemies()) {
            // A copy of the list: a hit never changes it, but the walk must not depend on that.
            const std::vector<EnemyInfo*> list = enemies->GetVecEnemy();
            for (EnemyInfo* e : list)
                if (BattleSkillType::IsOnField(e) && Covers(e)) Strike(e);
        }
        SetPtwo();
        return false;
    }
    return RunImpact();
}
