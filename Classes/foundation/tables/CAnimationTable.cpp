#include "CAnimationTable.h"

#include "foundation/ZqCsvLine.h"

void CAnimationTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CAnimationTable* row = new CAnimationTable;
    row->m_strID = line["ID"].Str();
    row->m_strScriptName = line["ScriptName"].Str();
    row->m_strFileName = line["FileName"].Str();
    row->m_strAnimation = line["Animation"].Str();
    row->m_strSoundFile = line["SoundFile"].Str();
    AddRow(key, row);
}
