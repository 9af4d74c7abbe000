/*
 * Copies the two text columns of a line into a new row, added under the given key.
 */
#include "CAudioTable.h"

#include "foundation/ZqCsvLine.h"

void CAudioTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CAudioTable* row = new CAudioTable;
    row->m_strID = line.Text("ID");
    row->m_strSoundFile = line.Text("SoundFile");
    AddRow(key, row);
}
