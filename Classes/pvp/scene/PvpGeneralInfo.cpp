#include "pvp/scene/PvpGeneralInfo.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/tables/CGeneralTable.h"
#include "ui/pictures/CCAnimeEx.h"

void PvpGeneralInfo::InitInfo(int skillLevel, const SUserGeneralInfo* general, const CGeneralTable* row,
                              int side) {
    m_nSide = side;
    // Level 0 copies the texts and values and leaves the fixed charge of 1 without building a skill runner.
    InitTableInfo(0, general, row, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (skillLevel <= 0 || !row) return;
    const std::vector<std::string> charge = CCAnimeEx::SplitStr(row->m_strPower, "|");
    const double first = std::strtod(charge[0].c_str(), nullptr);
    const double second = charge.size() > 1 ? std::strtod(charge[1].c_str(), nullptr) : 0.0;
    InitPower(static_cast<float>(first + static_cast<double>(skillLevel) * second), true);
}
