/*
 * Freezes the movie that matches the enemy's state and lays an icon scaled to that movie over it.
 * The frozen movies are remembered in m_vecPaused, without being owned, so that Run resumes
 * exactly those when the time is up.
 */
#include "EnemyBuffFaint.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/EnemyInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"

void EnemyBuffFaint::InitInfo(float duration, const std::string& atlas,
                              const std::vector<std::string>& frames, CCGameLayer* layer) {
    if (!CheckHit() || EnemyInfo::IsStillType(m_pOwner->GetEnemyType())) return;
    CCAnimeEx* movie = nullptr;
    if (m_pOwner->GetState() == EnemyInfo::kStateWaiting) {
        movie = m_pOwner->GetIdleMovie();
    } else if (m_pOwner->GetState() == EnemyInfo::kStateAttacking) {
        movie = m_pOwner->GetAttackMovie();
    } else {
        // Leaving before Start keeps the debuff inactive in the other states, where no movie is
        // chosen to freeze.
        return;
    }
    Start(duration, atlas, frames, layer, true);
    // A second faint during the first finds the movie already listed, so it is paused and resumed
    // once.
    if (movie && std::find(m_vecPaused.begin(), m_vecPaused.end(), movie) == m_vecPaused.end()) {
        m_vecPaused.push_back(movie);
        movie->PauseAnime();
    }
    PlaceIcon(atlas, movie);
}

void EnemyBuffFaint::PlaceIcon(const std::string& atlas, CCAnimeEx* movie) {
    if (!m_pIcon) return;
    const float iconW = m_pIcon->GetWidth(), iconH = m_pIcon->GetHeight();
    const float movieW = movie ? movie->GetWidth() : 0, movieH = movie ? movie->GetHeight() : 0;
    float scaleX = iconW > 0 ? std::max(1.0f, movieW / iconW) : 1.0f;
    float scaleY = iconH > 0 ? std::max(1.0f, movieH / iconH) : 1.0f;
    const CCTransform* node = m_pOwner->GetNode();
    const float x = node ? node->GetPositionX() : 0;
    const float unit = EnemyInfo::BodyUnit();
    if (atlas.find("Skill8") != std::string::npos) {
        scaleY = std::min(scaleY, kSkill8MaxScaleY);
        m_pIcon->SetPosition(x, m_pOwner->GetShownBloodY() - unit * scaleY);
    } else if (atlas.find("Skill6") != std::string::npos) {
        if (node) m_pIcon->SetPosition(node->GetPositionX(), node->GetPositionY());
    } else if (atlas.find("Skill20") != std::string::npos) {
        scaleX = scaleY = std::min(std::floor(scaleX), std::floor(scaleY));
        m_pIcon->SetPosition(x, m_pOwner->GetShownBloodY() - unit * kSkill20Lift * scaleY);
    }
    m_pIcon->SetScale(scaleX, scaleY);
}

void EnemyBuffFaint::Run() {
    if (!m_bActive || !Tick()) return;
    for (CCAnimeEx* movie : m_vecPaused) movie->GoOnAnime();
    m_vecPaused.clear();
    m_bActive = false;
}
