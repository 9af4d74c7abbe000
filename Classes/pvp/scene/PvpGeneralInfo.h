// A general of the battle-engine duel scene: the battle's general record with the row it stands in (0 the
// player's row at the bottom, 1 the opposing row at the top). It carries no skill runner: the scene has
// no fight.
#pragma once
#include "battle/skill/BattleGeneralInfo.h"

class CGeneralTable;
struct SUserGeneralInfo;

class PvpGeneralInfo : public BattleGeneralInfo {
public:
    static constexpr int kSidePlayer = 0;
    static constexpr int kSideEnemy = 1;

    // The row's texts and the general's values and skill words; with a skill level above 0 the charge is
    // first + level x second of the row's "|"-separated charge cell, otherwise 1.
    void InitInfo(int skillLevel, const SUserGeneralInfo* general, const CGeneralTable* row, int side);
    int GetTurnID() const { return m_nSide; }

private:
    int m_nSide = kSidePlayer;
};
