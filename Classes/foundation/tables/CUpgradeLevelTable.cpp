/*
 * Builds one row from one line; the numbered star columns are read in a loop.
 */
#include "CUpgradeLevelTable.h"

#include "foundation/ZqCsvLine.h"

void CUpgradeLevelTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CUpgradeLevelTable* row = new CUpgradeLevelTable;
    row->m_strID = line.Text("ID");
    row->m_nUserHp = line["UserHp"].Int();
    row->m_nUserPower = line["UserPower"].Int();
    row->m_nLeaderPower = line["LeaderPower"].Int();
    row->m_nUserUpExp = line["UserUpExp"].Int();
    row->m_nLevel = line[""].Int();
    row->m_nUserRebirthMoney = line["UserRebirthMoney"].Int();
    row->m_nSoldierUpMoney = line["SoldierUpMoney"].Int();
    for (int n = 1; n <= kStarCount; ++n) {
        // Column numbers start at 1 and array places at 0: n = 10 reads "StarExp10" into place 9.
        // kStarCount sets both the array size and the columns read.
        row->m_nStarExp[n - 1] = line["StarExp" + std::to_string(n)].Int();
        row->m_nEatExp[n - 1] = line["EatExp" + std::to_string(n)].Int();
    }
    AddRow(key, row);
}
