/*
 * Steps the enemy side's heal numbers: Run moves the number and its companions through OnMoved,
 * fades it once and answers true when its life is over.
 */
#include "EnemyNumberHeal.h"

#include "battle/BattleManager.h"
#include "ui/CCTransform.h"

EnemyNumberHeal* EnemyNumberHeal::Create(const std::string& atlas, const std::string& atlas2,
                                         CCGameLayer* layer, const engine::Point& p,
                                         const engine::Size& box) {
    return CreateEnemyNumber<EnemyNumberHeal>(atlas, atlas2, layer, p, box, 1);
}

bool EnemyNumberHeal::Run() {
    m_fAge += BattleManager::GetSpeedOfRateFPS(1);
    const float dy = BattleManager::GetSpeedOfRateFPS(m_fSpeedY);
    if (m_pTransform) m_pTransform->MoveY(dy);
    OnMoved(dy);
    // With a life of 60 the fade starts at age 30.
    if (2 * m_fAge >= static_cast<float>(m_nLife) && !m_byFaded) {
        m_byFaded = 1;
        FadeOutNumber(kFadeSeconds);
        OnFadeOut();
    }
    return m_fAge >= static_cast<float>(m_nLife);
}
