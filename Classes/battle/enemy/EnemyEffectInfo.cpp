/*
 * Frees both animations along with their effect, null pointers included.
 */
#include "EnemyEffectInfo.h"

#include "ui/pictures/CCAnimeEx.h"

EnemyEffectInfo::~EnemyEffectInfo() {
    delete m_pEffect;
    delete m_pHit;
}
