/*
 * Builds one row from one line, and adds it only when its soldier and level lists have the same
 * length.
 */
#include "CTroopInfoTable.h"

#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsvLine.h"
#include "engine/Log.h"

void CTroopInfoTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CTroopInfoTable* row = new CTroopInfoTable;
    row->m_strID = line.Text("ID");
    row->m_strName = line.Text("Name");
    row->m_vecSoldierIndex = QvoFileUtil::SplitStr(line["SoldierIndex"].Str(), "|");
    QvoFileUtil::SplitStr(row->m_vecUnlockLv, line["UnlockLv"].Str(), "|");
    if (row->m_vecSoldierIndex.size() != row->m_vecUnlockLv.size()) {
        engine::log("----CTroopInfoTable::LoadLine: Error SoldierIndex.size() != UnlockLv.size()");
        // AddRow has not taken the row yet, so it must be deleted here; its lists are released,
        // and the key stays absent from the table.
        delete row;
        return;
    }
    row->m_strArmId = line.Text("ArmId");
    row->m_strExplain = line.Text("Explain");
    row->m_fFiveAdd = line["FiveAdd"].Float();
    row->m_nSortId = line["SortId"].Int();
    AddRow(key, row);
}
