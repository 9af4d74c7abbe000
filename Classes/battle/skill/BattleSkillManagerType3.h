// Heal over time (status type 1): every interval, with the status's chance, the player heals the heal per
// tick (a fraction of the maximum HP at the start, or an amount) until the duration is used up; its icon
// shows at the HP bar meanwhile.
#pragma once
#include "battle/skill/BattleSkillType.h"

class BattleUIManager;
class CCAnimeEx;

class BattleSkillManagerType3 : public BattleSkillType {
public:
    static constexpr int kIconZ = 100;

    ~BattleSkillManagerType3() override;  // the icon
    void Init(BattleUIManager* hud, CCGameLayer* layer);
    bool Run() override;
    // One frame of the ticks; true once the duration is used up.
    bool RunThisType();

    float GetTimeLeft() const { return m_fTimeLeft; }
    float GetHealPerTick() const { return m_fHealPerTick; }
    CCAnimeEx* GetIcon() const { return m_pIcon; }

private:
    float m_fTimeLeft = 0;
    float m_fElapsed = 0;
    float m_fTick = 0;
    float m_fHealPerTick = 0;
    BattleUIManager* m_pBattleUIManager = nullptr;
    CCAnimeEx* m_pIcon = nullptr;
};
