/*
 * Builds one row from one line and traces it.
 */
#include "CTreasureTable.h"

#include "foundation/ZqCsvLine.h"
#include "engine/Log.h"

void CTreasureTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CTreasureTable* row = new CTreasureTable;
    row->m_strID = line.Text("ID");
    row->m_nKeysNum = line["KeysNum"].Int();
    // Traced before AddRow, which frees the row when the key is taken.
    engine::trace("ID = %s, keyNum = %d ", row->m_strID.c_str(), row->m_nKeysNum);
    AddRow(key, row);
}
