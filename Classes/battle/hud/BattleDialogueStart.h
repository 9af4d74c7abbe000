// The stage's start dialogue: it starts by itself once the first wave stands in place.
#pragma once
#include "BattleDialogueBase.h"

class BattleDialogueStart : public BattleDialogueBase {
public:
    BattleDialogueStart() : BattleDialogueBase(kTypeStart) {}
    bool Run() override;
};
