/*
 * Holds the banners in one list, runs them in turn and deletes those that report they are
 * finished.
 */
#include "BattleMainSkillEffectManager.h"

#include "battle/BattleManager.h"
#include "battle/player/BattleMainSkillEffect.h"

BattleMainSkillEffectManager::~BattleMainSkillEffectManager() {
    for (BattleMainSkillEffect* e : m_vecEffect) delete e;
}

void BattleMainSkillEffectManager::InitLayer() {
    m_pLayer = BattleManager::create(kLayerPriority, nullptr);
}

void BattleMainSkillEffectManager::PushBack(BattleMainSkillEffect* effect) {
    if (effect) m_vecEffect.push_back(effect);
}

void BattleMainSkillEffectManager::Run() {
    // Survivors slide down in order: if B of A, B, C finishes, C moves to slot 1 and the size
    // becomes 2.
    size_t kept = 0;
    for (size_t i = 0; i < m_vecEffect.size(); ++i) {
        BattleMainSkillEffect* e = m_vecEffect[i];
        if (e->Run()) {
            delete e;
            continue;
        }
        m_vecEffect[kept++] = e;
    }
    m_vecEffect.resize(kept);
}
