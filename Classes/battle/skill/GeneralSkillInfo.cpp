/*
 * Turns the text cells of one skill row into typed fields at a given skill level. Cells read
 * through LevelScaled change with the level, while those read through Number, Ints or Texts are
 * the same at every level. Units are settled here too, so a reader of the record gets numbers,
 * nominal frames and ratios, not strings.
 */
#include "GeneralSkillInfo.h"

#include "battle/skill/SkillCell.h"
#include "foundation/tables/CSkillTable.h"

namespace {
constexpr double kPerTenThousand = 0.0001;
}  // namespace

void GeneralSkillInfo::Init(const CSkillTable& row, int level) {
    m_sType = static_cast<int16_t>(SkillCell::Number(row.m_strType));
    m_sRectType = static_cast<int16_t>(SkillCell::Number(row.m_strRectType));
    // The scaled value is a double and the cast drops its fraction: a cell "1|0.5" gives 1 at
    // level 2 and 2 at level 3.
    m_nCount = static_cast<int32_t>(SkillCell::LevelScaled(row.m_strCount, level));
    m_nAttCount = static_cast<int32_t>(SkillCell::LevelScaled(row.m_strAttCount, level));
    m_fValue = static_cast<float>(SkillCell::LevelScaled(row.m_strValue, level));
    m_fSpecialMultiple = static_cast<float>(SkillCell::Number(row.m_strSpecialMultiple));
    m_nEffectCriRate = static_cast<int32_t>(SkillCell::LevelScaled(row.m_strEffectCriRate, level));
    m_nActType = static_cast<int32_t>(SkillCell::Number(row.m_strActType));
    m_nStatusRate = static_cast<int32_t>(SkillCell::Number(row.m_strStatusRate));
    m_fStatusTime = SkillCell::MsToFrames(SkillCell::Number(row.m_strStatusTime));
    m_fAnimationTime = static_cast<float>(SkillCell::Number(row.m_strAnimationTime));
    // Stored as a ratio, so a cell of 5000 becomes 0.5, unlike the two rates above, which stay in
    // units of 10000.
    m_fRectRate = static_cast<float>(SkillCell::LevelScaled(row.m_strRectRate, level) * kPerTenThousand);
    m_fTargetLevel = static_cast<float>(SkillCell::Number(row.m_strTargetLevel) * kPerTenThousand);
    m_strStatusIndex = row.m_strStatusIndex;
    m_vecStatusTarget = SkillCell::Ints(row.m_strStatusTarget);
    m_vecTargetType = SkillCell::Ints(row.m_strTargetType);
    m_vecTargetQuality = SkillCell::Ints(row.m_strTargetQuality);
    m_vecAnimationResource = SkillCell::Texts(row.m_strAnimationResource);
    m_vecFullScrAniRes = SkillCell::Texts(row.m_strFullScrAniRes);
}
