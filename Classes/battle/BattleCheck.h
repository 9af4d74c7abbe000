// The battle statistics the server uses to judge a reported win: the team's HP, what was healed and lost, the
// battle time, the matches and, per general, level, skill level and skill uses. A won battle leaves a copy in
// the client model, from which the battle-clear record is built.
#pragma once
#include <string>
#include <vector>

// One general of the battle team.
struct CheckGeneralInfo {
    std::string m_strGeneralKey;
    int m_nBagId = 0;
    int m_nLevel = 0;
    int m_nSkillLevel = 0;
    int m_nSkillUses = 0;
    float m_fHp = 0;       // HP at battle start
    float m_fSpecial = 0;  // main-general special multiplier
};

class BattleCheck {
public:
    BattleCheck() = default;
    BattleCheck(const BattleCheck&) = default;
    BattleCheck& operator=(const BattleCheck&) = default;
    ~BattleCheck() = default;

    float GetHpMaxTotal() const;
    float GetHpHealTotal() const { return m_fHealTotal; }
    float GetCostTotal() const { return m_fDamageTotal; }
    int GetCostMinisecond() const;  // battle milliseconds
    int GetDispelCount() const { return static_cast<int>(m_fDispelCount); }
    int GetAvgDispelMinisecond() const;  // 0 without a match
    int GetSkillTotal() const;
    // True when the recorded HP could not have carried the player through the battle.
    bool CheckHp() const;

    // A skill launch of the general: counted on the first entry with its key.
    void AppendSkillUse(const std::string& generalKey);

    std::vector<CheckGeneralInfo> m_vecGeneral;
    float m_fHpBonus = 0;      // maximum-HP multiplier of the bonds
    float m_fHpRate = 0;       // (main skills' HP rate + 10000) / 10000
    float m_fDamageTotal = 0;  // HP the player side lost
    float m_fHealTotal = 0;    // HP the player side regained
    float m_fBattleTime = 0;   // nominal frames of unpaused battle
    float m_fDispelCount = 0;  // kept swaps, copied in when the battle is left
};
