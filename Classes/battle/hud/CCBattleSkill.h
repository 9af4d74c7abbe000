// The skill button of a skill slot: the general's head picture. A press while the skill is ready (and the
// battle is not playing itself) arms a launch that the release carries out if the skill is still ready; any
// other press shows the skill's description until the release.
#pragma once
#include <cstdint>

#include "ui/pictures/CCMenuAnime.h"

class BattleGeneralInfo;

class CCBattleSkill : public CCMenuAnime {
public:
    static constexpr int16_t kTouchIdle = 0;
    static constexpr int16_t kTouchShowingContent = 1;
    static constexpr int16_t kTouchLaunchArmed = 2;

    // A touchable, shown picture; null when it cannot be made.
    static CCBattleSkill* Create(const std::string& group, const std::string& picture, CCGameLayer* layer);

    void SetGeneralInfo(BattleGeneralInfo* general) { m_pGeneralInfo = general; }
    BattleGeneralInfo* GetGeneralInfo() const { return m_pGeneralInfo; }
    int16_t GetTouchState() const { return m_sTouchState; }

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch*, void*) override {}
    void TouchEnded(engine::Touch* touch, void* param) override;
    // A cancelled touch launches nothing; a shown description goes away.
    void TouchCancelled(engine::Touch* touch, void* param) override;

private:
    BattleGeneralInfo* m_pGeneralInfo = nullptr;  // owned by the player side
    int16_t m_sTouchState = kTouchIdle;
};
