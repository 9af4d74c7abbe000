// A player buff with one value (status types 3 to 6, 20 to 22, 25, 26): an entry in its list of the player
// side for the duration, which the player side reads as the list's largest; its icon fades in and out at
// the launch point meanwhile. The entry leaves the list when the status ends.
#pragma once
#include "battle/player/PlayerStateInfo.h"
#include "battle/skill/BattleSkillManagerType4.h"

class BattleSkillManagerType16 : public BattleSkillManagerType4 {
public:
    BattleSkillManagerType16() { m_fTimeLeft = -1.0f; }
    ~BattleSkillManagerType16() override;  // the entry leaves its list
    void Init(PlayerStateInfo::List2* list, CCGameLayer* layer);
    const PlayerSkillState2* GetState() const { return m_pState; }

protected:
    PlayerStateInfo::List2* m_pList = nullptr;
    PlayerSkillState2* m_pState = nullptr;
};
