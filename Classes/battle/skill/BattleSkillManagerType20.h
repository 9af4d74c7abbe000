// A player buff with a chance and a value (status types 7 to 10, 12, 14): an entry (chance, value) in its
// list for the duration, with the icon of the player buffs.
#pragma once
#include "battle/player/PlayerStateInfo.h"
#include "battle/skill/BattleSkillManagerType4.h"

class BattleSkillManagerType20 : public BattleSkillManagerType4 {
public:
    BattleSkillManagerType20() { m_fTimeLeft = -1.0f; }
    ~BattleSkillManagerType20() override;  // the entry leaves its list
    void Init(PlayerStateInfo::List1* list, CCGameLayer* layer);
    const PlayerSkillState* GetState() const { return m_pState; }

protected:
    // The entry's value (the status's value here).
    virtual float EntryValue() const;

    PlayerStateInfo::List1* m_pList = nullptr;
    PlayerSkillState* m_pState = nullptr;
};
