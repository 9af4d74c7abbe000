/*
 * Builds one row from one line, with the RewardItem cell split at ";" into a list of strings.
 */
#include "CTaskTable.h"

#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsvLine.h"

void CTaskTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CTaskTable* row = new CTaskTable;
    row->m_strID = line.Text("ID");
    row->m_nCount = line["Count"].Int();
    row->m_vecRewardItem = QvoFileUtil::SplitStr(line["RewardItem"].Str(), ";");
    row->m_strTextIndex = line.Text("TextIndex");
    AddRow(key, row);
}
