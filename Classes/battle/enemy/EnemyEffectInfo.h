// One running enemy attack effect: its kind (the attack's effect type), its damage, and the effect and hit
// animations it owns (either may be null).
#pragma once
#include <cstdint>

class CCAnimeEx;

struct EnemyEffectInfo {
    EnemyEffectInfo() = default;
    ~EnemyEffectInfo();
    EnemyEffectInfo(const EnemyEffectInfo&) = delete;
    EnemyEffectInfo& operator=(const EnemyEffectInfo&) = delete;

    int32_t m_nKind = 0;
    int32_t m_nDamage = 0;
    CCAnimeEx* m_pEffect = nullptr;
    CCAnimeEx* m_pHit = nullptr;
    bool m_bLanded = false;  // a projectile reached the player and dealt its damage
};
