/*
 * Turns one CSV line into a new heap-allocated row of five text columns and hands it to AddRow
 * under the caller's key.
 */
#include "CAnimationTable.h"

#include "foundation/ZqCsvLine.h"

void CAnimationTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CAnimationTable* row = new CAnimationTable;
    row->m_strID = line.Text("ID");
    row->m_strScriptName = line.Text("ScriptName");
    row->m_strFileName = line.Text("FileName");
    row->m_strAnimation = line.Text("Animation");
    row->m_strSoundFile = line.Text("SoundFile");
    AddRow(key, row);
}
