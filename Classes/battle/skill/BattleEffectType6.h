// A whole enemy row struck at once: the first animation plays once at the point; when it is done, every
// enemy on the field in the row takes the hit and the splash, and the impact plays at the same place.
#pragma once
#include "battle/skill/BattleEffectType5.h"

class EnemyInfo;

class BattleEffectType6 : public BattleEffectType5 {
public:
    void SetIndex(int index) { m_nIndex = index; }
    bool Run() override;

protected:
    virtual bool Covers(const EnemyInfo* enemy) const;
};
