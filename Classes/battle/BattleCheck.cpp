/*
 * Derives totals and averages from the raw battle counters and packs them into the battle-clear
 * record. The getters compute on each call and store nothing, so they follow counters that change
 * during the battle. The record's constructor reads through the same getters and then copies the
 * generals one by one.
 */
#include "BattleCheck.h"

#include "model/SBattleClearCheckInfo.h"
#include "ui/pictures/CCAnimeEx.h"

float BattleCheck::GetHpMaxTotal() const {
    float sum = 0;
    // Both team multipliers start at 0, so the total stays 0 until they are set.
    for (const CheckGeneralInfo& g : m_vecGeneral) sum += g.m_fHp * g.m_fSpecial;
    return sum * m_fHpRate * m_fHpBonus;
}

int BattleCheck::GetCostMinisecond() const {
    // With 60 nominal frames per second, 90 frames give 1.5 seconds, so 1500.
    return static_cast<int>(m_fBattleTime / static_cast<float>(CCAnimeEx::s_fps) * 1000.0f);
}

int BattleCheck::GetAvgDispelMinisecond() const {
    const int count = GetDispelCount();
    return count == 0 ? 0 : GetCostMinisecond() / count;
}

int BattleCheck::GetSkillTotal() const {
    int sum = 0;
    for (const CheckGeneralInfo& g : m_vecGeneral) sum += g.m_nSkillUses;
    return sum;
}

bool BattleCheck::CheckHp() const {
    // A maximum of 1000 with 1500 lost and 400 healed leaves -100, so the result is true.
    return GetHpMaxTotal() - m_fDamageTotal + m_fHealTotal <= 0;
}

void BattleCheck::AppendSkillUse(const std::string& generalKey) {
    for (CheckGeneralInfo& g : m_vecGeneral) {
        if (g.m_strGeneralKey == generalKey) {
            ++g.m_nSkillUses;
            return;
        }
    }
}

// The record is the model's, but it is built from the battle's statistics, so it is built here.
SBattleClearCheckInfo::SBattleClearCheckInfo(const BattleCheck* check) {
    if (!check) return;
    m_fHpMaxTotal = check->GetHpMaxTotal();
    m_fHealTotal = check->GetHpHealTotal();
    m_fDamageTotal = check->GetCostTotal();
    // A negative value would wrap to a huge unsigned number, so it becomes 0.
    m_unCostMs = static_cast<unsigned int>(check->GetCostMinisecond() < 0 ? 0 : check->GetCostMinisecond());
    m_unAvgDispelMs =
        static_cast<unsigned int>(check->GetAvgDispelMinisecond() < 0 ? 0 : check->GetAvgDispelMinisecond());
    m_unDispelCount = static_cast<unsigned int>(check->GetDispelCount() < 0 ? 0 : check->GetDispelCount());
    for (const CheckGeneralInfo& g : check->m_vecGeneral) {
        SBattleClearCheckGI gi;
        gi.m_unBagId = static_cast<unsigned int>(g.m_nBagId);
        gi.m_byLevel = static_cast<uint8_t>(g.m_nLevel);
        gi.m_bySkillLevel = static_cast<uint8_t>(g.m_nSkillLevel);
        gi.m_usSkillUses = static_cast<uint16_t>(g.m_nSkillUses);
        gi.m_fSpecial = g.m_fSpecial;
        m_vecGeneral.push_back(gi);
    }
    m_fHpRate = check->m_fHpRate;
}
