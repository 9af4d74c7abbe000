// A soldier record of the battle with its duel animations. The duel scene has no fight, so it never
// moves: its frame step does nothing.
#pragma once
#include "pvp/scene/PvpSoldierAnimes.h"
#include "battle/board/DamageInfo.h"

class PvpSoldierInfo : public SoldierInfo {
public:
    void Run() {}

    PvpSoldierAnimes& GetAnimes() { return m_animes; }

private:
    PvpSoldierAnimes m_animes;
};
