// One launch of a general's skill: its Skill row read at the general's skill level.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CSkillTable;

struct GeneralSkillInfo {
    // When a skill's chained status starts ("ActType").
    static constexpr int kActStart = 1;
    static constexpr int kActEnd = 3;
    static constexpr int kActStart2 = 4;
    static constexpr int kActKill =
        6;  // attack skills: a hit that leaves the enemy at 0 HP; others: at the end

    void Init(const CSkillTable& row, int level);

    int16_t m_sType = 0;           // "Type": the pattern, heal, board change, auto-play or a status skill
    int16_t m_sRectType = 0;       // "RectType": the splash kind
    int32_t m_nCount = 0;          // "Count": waves
    int32_t m_nAttCount = 0;       // "AttCount": strikes per wave
    float m_fValue = 0;            // damage, heal amount or board setting, by type
    float m_fSpecialMultiple = 0;  // share of the general's attack added to the damage
    int32_t m_nEffectCriRate = 0;  // per 10000, added to critical hits
    int32_t m_nActType = 0;        // when the chained status starts
    int32_t m_nStatusRate = 0;     // chained status chance per 10000
    float m_fStatusTime = 0;       // chained status duration, nominal frames
    float m_fAnimationTime = 0;    // milliseconds: the effects' flight time, the auto-play's duration
    float m_fRectRate = 0;         // splash ratio
    float m_fTargetLevel = 0;      // damage ratio against enemies outside the target lists
    std::string m_strStatusIndex;  // chained status id
    std::vector<int> m_vecStatusTarget;   // [target mode, target count] of statuses that pick enemies
    std::vector<int> m_vecTargetType;     // enemy types ("EnemyType")
    std::vector<int> m_vecTargetQuality;  // enemy qualities; the board change's kind and values (type 41)
    std::vector<std::string> m_vecAnimationResource;
    std::vector<std::string> m_vecFullScrAniRes;  // [animation id, position mode, wait flag]
};
