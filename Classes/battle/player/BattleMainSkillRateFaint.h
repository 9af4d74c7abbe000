// With the value as chance per 10000, an enemy hit by a soldier faints for the faint time, showing the
// skill's animation.
#pragma once
#include <string>
#include <vector>

#include "battle/player/BattleMainSkillInfo.h"

class BattleMainSkillRateFaint : public BattleMainSkillInfo {
public:
    BattleMainSkillRateFaint() : BattleMainSkillInfo(kRateFaint) {}
    void SetTime(float frames) { m_fTime = frames; }
    float GetTime() const { return m_fTime; }
    void SetResName(const std::string& name) { m_strResName = name; }
    const std::string& GetResName() const { return m_strResName; }
    void SetVecAnime(const std::vector<std::string>& frames) { m_vecAnime = frames; }
    const std::vector<std::string>& GetVecAnime() const { return m_vecAnime; }

private:
    float m_fTime = 0;  // nominal frames
    std::string m_strResName;
    std::vector<std::string> m_vecAnime;
};
