/*
 * Works out a general's stats, experience totals and fight power on demand from its fields and the
 * UpgradeLevel table, storing none of the results. The fight power builds on the same attack and
 * hp getters. The destructors free a tree: a general owns its soldier and evolve recipe, and
 * recipes own further generals, so deletion recurses.
 */
#include "model/SUserGeneralInfo.h"

#include <cstdlib>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/StringUtil.h"

namespace {
constexpr const char* kPhasePrefix = "GeneralsIconPhase";
constexpr const char* kPhaseSuffix = ".png";

// "StarExp" of a star quality in the UpgradeLevel row of a level; 0 (logged) when either is missing.
int StarExp(int level, int star) {
    const CUpgradeLevelTable* row =
        FindRow<CUpgradeLevelTable>(CGameTable::s_gameTable.m_UpgradeLevel, Itos(level));
    if (!row) {
        engine::log("---SUserGeneralInfo: no UpgradeLevel row for level %d", level);
        return 0;
    }
    // Stars count from 1 and the array from 0, so star 1 reads m_nStarExp[0].
    if (star < 1 || star > CUpgradeLevelTable::kStarCount) {
        engine::log("---SUserGeneralInfo: star quality %d out of range", star);
        return 0;
    }
    return row->m_nStarExp[star - 1];
}
}  // namespace

SGeneralEvolveInfo::~SGeneralEvolveInfo() {
    delete m_pTarget;
    for (auto& m : m_vecMaterial) delete m.m_pGeneral;
}

SUserGeneralInfo::~SUserGeneralInfo() {
    delete m_pSoldier;
    delete m_pEvolve;
}

SSynthesisInfo::~SSynthesisInfo() {
    delete m_pTarget;
    for (auto& m : m_vecMaterial) delete m.m_pGeneral;
}

int SUserGeneralInfo::GetHp() const {
    // The plus is cut to a whole number before it is multiplied: plus 3.7 with level hp 120.5
    // gives 30 + 120.5, returned as 150.
    return static_cast<int>(static_cast<float>(static_cast<int>(m_fHpPlus) * 10) + m_fLevelHp);
}

int SUserGeneralInfo::GetAttack() const {
    return static_cast<int>(static_cast<float>(static_cast<int>(m_fAttackPlus) * 5) + m_fLevelAttack);
}

float SUserGeneralInfo::GetSpecializationAttack() const {
    return m_pSoldier ? m_pSoldier->m_fAttackBase * static_cast<float>(GetAttack()) : 0.0f;
}

int SUserGeneralInfo::GetCurTotalExp() const {
    int total = m_nExp;
    // At level 3 this adds rows 1 and 2 to the experience held within level 3.
    for (int i = 1; i < m_nLevel; ++i) total += StarExp(i, m_byStar);
    return total;
}

int SUserGeneralInfo::GetToMaxExp() const {
    int total = m_nNextExp - m_nExp;
    // The current level's remainder is already in the total, so level 3 of 6 adds rows 4 and 5.
    for (int i = m_nLevel + 1; i < m_nMaxLevel; ++i) total += StarExp(i, m_byStar);
    return total;
}

int SUserGeneralInfo::GetFightPower() const {
    if (m_nType != 1) return 0;
    const int s = m_byStar;
    // Triangular number of the stars: 4 stars give 10.
    const int t = s * (s + 1) / 2;
    const float p1 = ((static_cast<float>(t) + static_cast<float>(m_nAptitude) * 1.5f) * 21.0f + 48.0f) *
                     (static_cast<float>(m_nSkillLevel * 5 - 4) / 9.0f);
    // Without a soldier level 1 applies, a factor of 1; level 9 doubles the attack.
    const int soldierLevel = m_pSoldier ? m_pSoldier->m_nLevel : 1;
    const float p2 =
        (static_cast<float>(GetAttack()) * (static_cast<float>(soldierLevel - 1) * 0.125f + 1.0f) / 2.4f +
         static_cast<float>(GetHp()) / 15.0f + static_cast<float>(m_nDefence) * 0.5f) *
        3.0f;
    return static_cast<int>(static_cast<float>(static_cast<int>(p1 + p2)) + 0.5f);
}

int SUserGeneralInfo::GetAllPlus() const {
    if (m_resUpgrade.m_strFrame.empty()) return 0;
    std::string phase = m_resUpgrade.m_strFrame;
    StrErase(phase, kPhasePrefix);
    StrErase(phase, kPhaseSuffix);
    return std::atoi(phase.c_str());
}
