/*
 * Steps a cursor through the registered debuffs, alternating between hiding one icon and showing
 * the next. EnemyInfo::RunBuff calls Run after the debuffs themselves, so it sees their current
 * active flags.
 */
#include "EnemyBuffManager.h"

#include "battle/BattleManager.h"
#include "battle/enemy/EnemyBuffInfo.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
void StopIcon(EnemyBuffInfo* buff) {
    if (CCAnimeEx* icon = buff->GetIcon()) icon->StopAnime();
}
}  // namespace

// The cursor can take end() here because m_setBuff is declared, and so built, before it.
EnemyBuffManager::EnemyBuffManager()
    : m_itCursor(m_setBuff.end()), m_fInterval(static_cast<float>(CCAnimeEx::s_fps) * kSwitchSeconds) {}

void EnemyBuffManager::InsertEnemyBuffInfo(EnemyBuffInfo* buff) {
    if (!buff) return;
    const bool wasEmpty = m_setBuff.empty();
    m_setBuff.insert(buff);
    if (wasEmpty) m_itCursor = m_setBuff.end();
}

void EnemyBuffManager::DeleteEnemyBuffInfo(EnemyBuffInfo* buff) {
    const auto it = m_setBuff.find(buff);
    if (it == m_setBuff.end()) return;
    StopIcon(buff);
    // Erasing invalidates iterators to the element, so the cursor moves on first.
    if (m_itCursor == it) ++m_itCursor;
    if (m_pLastHidden == buff) m_pLastHidden = nullptr;
    m_setBuff.erase(it);
}

bool EnemyBuffManager::IsRegistered(const EnemyBuffInfo* buff) const {
    return m_setBuff.count(const_cast<EnemyBuffInfo*>(buff)) > 0;
}

EnemyBuffInfo* EnemyBuffManager::GetCursor() const {
    return m_itCursor == m_setBuff.end() ? nullptr : *m_itCursor;
}

void EnemyBuffManager::Run() {
    if (m_setBuff.empty()) return;
    if (m_itCursor == m_setBuff.end()) m_itCursor = m_setBuff.begin();
    if (!(*m_itCursor)->IsActive()) {
        EnemyBuffInfo* ended = *m_itCursor;
        StopIcon(ended);
        if (m_pLastHidden == ended) m_pLastHidden = nullptr;
        m_itCursor = m_setBuff.erase(m_itCursor);
        if (m_setBuff.empty()) return;
        if (m_itCursor == m_setBuff.end()) m_itCursor = m_setBuff.begin();
    }
    m_fTimer += BattleManager::GetSpeedOfRateFPS(1);
    if (m_fTimer < m_fInterval) return;
    m_fTimer = 0;
    EnemyBuffInfo* buff = *m_itCursor;
    if (m_bShow) {
        // For debuffs A and B the turns go: hide A and move on, show B, hide B and move on, wrap
        // round and show A. The cursor moves only on a hiding turn, so the icon shown is the one
        // hidden next.
        if (CCAnimeEx* icon = buff->GetIcon()) icon->RunAnime();
    } else {
        StopIcon(buff);
        m_pLastHidden = buff;
        ++m_itCursor;
    }
    m_bShow = !m_bShow;
}
