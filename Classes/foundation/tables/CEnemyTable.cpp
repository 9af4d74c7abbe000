/*
 * Converts one line into an enemy row of texts, whole numbers and one list. A numeric cell without
 * leading digits loads as 0, so it cannot be told apart from a written 0.
 */
#include "CEnemyTable.h"

#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsvLine.h"

void CEnemyTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CEnemyTable* row = new CEnemyTable;
    row->m_strID = line.Text("ID");
    row->m_strNameID = line.Text("NameID");
    row->m_strTextID = line.Text("TextID");
    row->m_nType = line["Type"].Int();
    row->m_nLevel = line["Level"].Int();
    row->m_nQuality = line["Quality"].Int();
    row->m_nEnemyType = line["EnemyType"].Int();
    row->m_nEnemyAttr = line["EnemyAttr"].Int();
    row->m_nHP = line["HP"].Int();
    row->m_nATT = line["ATT"].Int();
    // The one list column: its cell is cut at "|" into ints.
    QvoFileUtil::SplitStr(row->m_vecDEF, line["DEF"].Str(), "|");
    row->m_nHealth = line["Health"].Int();
    row->m_nAttTick = line["AttTick"].Int();
    row->m_nRefreshTick = line["RefreshTick"].Int();
    row->m_strModelID = line.Text("ModelID");
    AddRow(key, row);
}
