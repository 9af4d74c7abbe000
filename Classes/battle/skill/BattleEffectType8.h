// A homing strike from the launch point: it picks a random enemy on the field (one matching the skill's
// target lists when there is one), flies to it in a third of the effect time and strikes the enemy that
// stands in the target's cell when it arrives. Without a target, or with nobody in the cell on arrival (the
// target died on the way), the strike is dropped.
#pragma once
#include "battle/skill/BattleEffectType1.h"

class BattleEffectType8 : public BattleEffectType1 {
public:
    bool Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
              const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
              const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate,
              float target) override;
    // Chooses the target and the steps that reach it in effect time / 3.
    void InitThisInfo(int effectTime);
    bool Run() override;

    int GetTargetRow() const { return m_nTargetRow; }
    int GetTargetColumn() const { return m_nTargetColumn; }
    float GetFramesLeft() const { return m_fFramesLeft; }

private:
    int32_t m_nTargetRow = -1;
    int32_t m_nTargetColumn = -1;
    float m_fFramesLeft = 0;
    float m_fStepX = 0, m_fStepY = 0;
};
