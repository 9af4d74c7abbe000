// The reflect store (status type 19): an entry (chance, 0) in the reflect-store list, to which every hit
// that lands on the player adds its damage when the entry's chance passes; when the status has run its
// duration, one random enemy takes what it collected.
#pragma once
#include "battle/skill/BattleSkillManagerType20.h"

class BattleSkillManagerType19 : public BattleSkillManagerType20 {
public:
    bool Run() override;

protected:
    float EntryValue() const override { return 0; }
    // What was collected, dealt to one random enemy of the list (nothing when it is 0 or the list empty).
    void ReturnStore();
};
