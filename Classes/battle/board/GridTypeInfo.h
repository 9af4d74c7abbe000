// One piece type of the board: the soldier it stands for, its values, id, Soldier row and tint.
#pragma once
#include <string>

#include "battle/board/DamageInfo.h"
#include "engine/Geometry.h"
#include "model/SUserGeneralInfo.h"

struct GridTypeInfo {
    SUserSoldierInfo m_soldier;  // a copy of the soldier record
    SoldierInfo m_soldierInfo;
    int m_nType = 0;
    std::string m_strName;  // Soldier row, e.g. "Cavalry2"
    engine::Color3B m_color;
};
