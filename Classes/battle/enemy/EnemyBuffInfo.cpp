/*
 * Gives the debuffs their shared start, timer and icon. Init must set the owner first, since
 * CheckHit refuses a debuff without one.
 */
#include "EnemyBuffInfo.h"

#include "battle/BattleManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

EnemyBuffInfo::~EnemyBuffInfo() {
    delete m_pIcon;
}

void EnemyBuffInfo::Init(int kind, EnemyInfo* owner) {
    m_nKind = kind;
    m_pOwner = owner;
}

bool EnemyBuffInfo::CheckHit() const {
    return m_pOwner && m_pOwner->IsOnField();
}

bool EnemyBuffInfo::MakeIcon(const std::string& atlas, const std::vector<std::string>& frames,
                             CCGameLayer* layer) {
    // A debuff without frames still runs; an icon from an earlier start is kept.
    if (frames.empty()) return m_pIcon != nullptr;
    // The same icon object is refilled, so pointers to it stay valid.
    if (m_pIcon) {
        m_pIcon->StopAnime();
        m_pIcon->Init(atlas, frames, layer, 0);
        return true;
    }
    m_pIcon = new CCAnimeEx();
    m_pIcon->Init(atlas, frames, layer, 0);
    m_pIcon->SetZOrder(kIconZOrder);
    if (m_pOwner && m_pOwner->GetNode()) {
        const CCTransform* node = m_pOwner->GetNode();
        m_pIcon->SetPosition(node->GetPositionX(), node->GetPositionY());
    }
    return true;
}

// Zeroing the timer makes a renewed debuff run its full new duration. Registering again is
// harmless because the cycler keeps a set.
void EnemyBuffInfo::Start(float duration, const std::string& atlas, const std::vector<std::string>& frames,
                          CCGameLayer* layer, bool registerIcon) {
    m_fTimer = 0;
    m_fDuration = duration;
    m_bActive = true;
    MakeIcon(atlas, frames, layer);
    if (registerIcon && m_pOwner) m_pOwner->GetBuffManager().InsertEnemyBuffInfo(this);
}

bool EnemyBuffInfo::Tick() {
    m_fTimer += BattleManager::GetSpeedOfRateFPS(1);
    return m_fTimer >= m_fDuration;
}
