/*
 * Reads one status row into typed fields, scaling the rate, value and interval by level and
 * turning times into nominal frames. Init does not touch the duration, off-target ratio or target
 * lists, so values the creator has set there survive the call.
 */
#include "GeneralStatusInfo.h"

#include "battle/skill/SkillCell.h"
#include "foundation/tables/CSkillStatusTable.h"

void GeneralStatusInfo::Init(const CSkillStatusTable& row, int level) {
    m_sActType = static_cast<int16_t>(SkillCell::Number(row.m_strActType));
    m_sType = static_cast<int16_t>(SkillCell::Number(row.m_strType));
    m_nActCondition = static_cast<int32_t>(SkillCell::Number(row.m_strActCondition));
    m_nActRate = static_cast<int32_t>(SkillCell::LevelScaled(row.m_strActRate, level));
    m_fValue = static_cast<float>(SkillCell::LevelScaled(row.m_strValue, level));
    m_nStatusRate = static_cast<int32_t>(SkillCell::Number(row.m_strStatusRate));
    m_fStatusTime = SkillCell::MsToFrames(SkillCell::Number(row.m_strStatusTime));
    // The level is applied to the milliseconds before the conversion: "1000|-100" at level 3 is
    // 800 ms, then frames.
    m_fInterval = SkillCell::MsToFrames(SkillCell::LevelScaled(row.m_strInterval, level));
    m_strStatusIndex = row.m_strStatusIndex;
    m_vecAnimationDur = SkillCell::Texts(row.m_strAnimationDur);
    m_vecFullScrAniRes = SkillCell::Texts(row.m_strFullScrAniRes);
}
