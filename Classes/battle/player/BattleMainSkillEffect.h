// A name banner of a main-general passive skill: a one-frame picture of the skill's name on the banner
// layer, moved or grown by the subclasses until their Run reports it finished.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Geometry.h"

class CCAnimeEx;
class CCGameLayer;

class BattleMainSkillEffect {
public:
    static constexpr const char* kNameSheet = "BattleSkillEffectName";
    static constexpr int16_t kStateNew = 0;
    static constexpr int16_t kStateRunning = 1;

    BattleMainSkillEffect() = default;
    virtual ~BattleMainSkillEffect();  // deletes the picture
    BattleMainSkillEffect(const BattleMainSkillEffect&) = delete;
    BattleMainSkillEffect& operator=(const BattleMainSkillEffect&) = delete;

    // True once finished.
    virtual bool Run() = 0;

    // The picture of the name (frame name + ".png" of the name sheet) at the point; running from now on.
    void Init(const std::string& name, CCGameLayer* layer, const engine::Point& point);
    CCAnimeEx* GetAnime() const { return m_pAnime; }
    int16_t GetState() const { return m_sState; }

protected:
    CCAnimeEx* m_pAnime = nullptr;
    int16_t m_sState = kStateNew;
};
