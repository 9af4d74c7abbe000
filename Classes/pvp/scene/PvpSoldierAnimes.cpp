/*
 * Looks up a soldier's row and the animation rows it names, then builds one frame animation per
 * row as a keyed child of a single container. Every required row is checked before anything is
 * allocated, so a failed Init leaves no container and GetAnime answers null. ClearAll runs first
 * in Init and in the destructor, so an object can be initialised again for another soldier.
 */
#include "pvp/scene/PvpSoldierAnimes.h"

#include <vector>

#include "battle/hud/BattleUIManager.h"
#include "engine/Log.h"
#include "foundation/ZqCsvValue.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CSoidierTable.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr int kAttackTimePerFrame = 2;  // nominal frames of the attack per frame of its animation

// An empty id means no row and skips the lookup, so a soldier without attack-ready frames passes
// through.
const CAnimationTable* AnimationRow(const std::string& id) {
    return id.empty() ? nullptr : FindRow<CAnimationTable>(CGameTable::s_gameTable.m_Animation, id);
}
}  // namespace

PvpSoldierAnimes::~PvpSoldierAnimes() {
    ClearAll();
}

bool PvpSoldierAnimes::Init(CCGameLayer* layer, const std::string& soldierId, int value) {
    ClearAll();
    m_nValue = value;
    const CSoidierTable* row = FindRow<CSoidierTable>(CGameTable::s_gameTable.m_Soldier, soldierId);
    if (!row) {
        engine::log("--PvpSoldierAnimes::Init: no Soldier row \"%s\"", soldierId.c_str());
        return false;
    }
    // The order matters: the attack time below reads the third entry by its index.
    const struct {
        const char* key;
        const CAnimationTable* anime;
        bool required;
    } parts[] = {{kMove, AnimationRow(row->m_strMoveID), true},
                 {kIdle, AnimationRow(row->m_strIdleID), true},
                 {kAttack, AnimationRow(row->m_strAttackID), true},
                 {kGone, AnimationRow(row->m_strGoneID), true},
                 {kDispel, AnimationRow(row->m_strDispelID), true},
                 {kAttReady, AnimationRow(row->m_strAttReadyID), false}};
    for (const auto& part : parts)
        if (!part.anime && part.required) {
            engine::log("--PvpSoldierAnimes::Init: Soldier \"%s\" has no Animation row for %s",
                        soldierId.c_str(), part.key);
            return false;
        }
    m_pRoot = new CCTransform();
    for (const auto& part : parts) {
        if (!part.anime) continue;
        // An animation that fails to load, or that the container does not take, is still owned
        // here and is deleted; Init goes on and returns true.
        auto* anime = new CCAnimeEx();
        if (!anime->Init(part.anime->m_strFileName, BattleUIManager::AnalyseAnimes(*part.anime), layer, 0) ||
            !m_pRoot->AddChildTransform(part.key, anime))
            delete anime;
    }
    // A frame count of 12 gives 24. The attack row is required, so it is not null here.
    m_fAttTime = static_cast<float>(ZqCsvValue(parts[2].anime->m_strAnimation).Int() * kAttackTimePerFrame);
    return true;
}

void PvpSoldierAnimes::StopAll() {
    if (m_pRoot) m_pRoot->StopAnimeAll();
}

void PvpSoldierAnimes::ClearAll() {
    delete m_pRoot;  // with its animations
    m_pRoot = nullptr;
    m_fAttTime = 0;
}

CCAnimeEx* PvpSoldierAnimes::GetAnime(const std::string& key) const {
    return m_pRoot ? dynamic_cast<CCAnimeEx*>(m_pRoot->GetChild(key)) : nullptr;
}
