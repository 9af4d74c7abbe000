// One running status: its Status row read at the skill level, plus what the skill or status that started it
// hands on (duration, off-target ratio, target lists).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CSkillStatusTable;

struct GeneralStatusInfo {
    // When a status's chained status starts ("ActType").
    static constexpr int kActStart = 1;
    static constexpr int kActInterval = 2;
    static constexpr int kActEnd = 3;
    static constexpr int kActStart2 = 4;

    void Init(const CSkillStatusTable& row, int level);

    int16_t m_sActType = 0;       // when the chained status starts
    int16_t m_sType = 0;          // the status type (the class that runs it)
    int32_t m_nActCondition = 0;  // kept; nothing reads it
    int32_t m_nActRate = 0;       // the status's own chance per 10000
    float m_fValue = 0;
    int32_t m_nStatusRate = 0;                    // chained status chance per 10000
    float m_fStatusTime = 0;                      // chained status duration, nominal frames
    float m_fInterval = 0;                        // nominal frames
    float m_fDuration = 0;                        // nominal frames, from the creator
    float m_fTargetLevel = 0;                     // off-target ratio, from the creator
    std::string m_strStatusIndex;                 // chained status id
    std::vector<std::string> m_vecAnimationDur;   // [hit effect, icon]
    std::vector<int> m_vecStatusTarget;           // from the creator: [target mode, target count]
    std::vector<int> m_vecTargetType;             // from the creator
    std::vector<int> m_vecTargetQuality;          // from the creator
    std::vector<std::string> m_vecFullScrAniRes;  // [animation id, position mode, wait flag]
};
