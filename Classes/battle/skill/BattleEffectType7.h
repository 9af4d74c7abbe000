// A whole enemy column struck at once, like a row strike.
#pragma once
#include "battle/skill/BattleEffectType6.h"

class BattleEffectType7 : public BattleEffectType6 {
protected:
    bool Covers(const EnemyInfo* enemy) const override;
};
