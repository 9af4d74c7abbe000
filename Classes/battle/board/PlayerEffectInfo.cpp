/*
 * Frees the owned animation together with its effect, null included.
 */
#include "PlayerEffectInfo.h"

#include "ui/pictures/CCAnimeEx.h"

PlayerEffectInfo::~PlayerEffectInfo() {
    delete m_pAnime;
}
