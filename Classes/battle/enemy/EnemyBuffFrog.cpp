/*
 * Replaces the enemy's own movies by the frog icon and gives the idle movie back at the end. The
 * movies are stopped and the state reset before Start, so the enemy resumes from waiting and not
 * in the middle of an attack.
 */
#include "EnemyBuffFrog.h"

#include "battle/enemy/EnemyInfo.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"

void EnemyBuffFrog::InitInfo(float duration, const std::string& atlas, const std::vector<std::string>& frames,
                             CCGameLayer* layer) {
    if (!CheckHit() || EnemyInfo::IsStillType(m_pOwner->GetEnemyType())) return;
    m_pOwner->StopAllAnime();
    m_pOwner->ResetIdleState();
    Start(duration, atlas, frames, layer, false);
    if (m_pIcon) m_pIcon->RunAnime();
}

void EnemyBuffFrog::Run() {
    if (!m_bActive || !Tick()) return;
    delete m_pIcon;
    m_pIcon = nullptr;
    m_bActive = false;
    // A frog that died meanwhile disappears as itself: its idle movie stays off.
    if (m_pOwner->GetState() != EnemyInfo::kStateDead && m_pOwner->GetIdleMovie())
        m_pOwner->GetIdleMovie()->RunAnime();
}
