// The board change (skill type 41): hands its kind, count and values to the board, which forces the pieces
// it names to be dispelled; ends once its start animation is over.
#pragma once
#include "battle/skill/BattleSkillType.h"

class BattleUIManager;

class BattleSkillManagerType41 : public BattleSkillType {
public:
    void Init(BattleUIManager* hud);
    bool Run() override;
};
