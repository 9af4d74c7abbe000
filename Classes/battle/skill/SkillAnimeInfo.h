// One animation of a skill, from its Animation row: the sheet, the frame names and the sound that goes with
// it (the Audio row named by the animation's script name).
#pragma once
#include <string>
#include <vector>

class CAnimationTable;
class CCAnimeEx;
class CCGameLayer;

struct SkillAnimeInfo {
    // False without an Animation row of the id (the record left empty).
    bool Init(const CAnimationTable& animations, const std::string& id);
    // A node of the animation at the point, running, with the given loop count (0: endless); null when the
    // layer or the frames are missing. The caller owns it.
    CCAnimeEx* Play(CCGameLayer* layer, unsigned loops, float x, float y, int zOrder) const;
    void PlaySound() const;

    std::string m_strSheet;
    std::vector<std::string> m_vecFrames;
    std::string m_strSound;
};
