// The client record of a campaign chapter: its stages, evaluation, event and star rewards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/campaign/SMapLevInfo.h"
#include "model/RewardRecords.h"

struct SBigMapLevInfo : SMapLevInfo {
    std::vector<std::string> m_vecStageId;
    int m_nEvaluate = 0;
    int m_nEventKind = -1;
    int m_nSecondsLeft = 0;
    uint64_t m_ullEventEnd = 0;
    std::string m_strEventId;
    int m_nMaxStar = 0;
    std::vector<SRewardItemInfo> m_vecStarReward;
};
