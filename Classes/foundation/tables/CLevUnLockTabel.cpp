/*
 * Builds a row from a line. The row stores no ID: the key passed in goes only to AddRow, so a row
 * alone cannot tell its key.
 */
#include "CLevUnLockTabel.h"

#include "foundation/ZqCsvLine.h"

void CLevUnLockTabel::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CLevUnLockTabel* row = new CLevUnLockTabel;
    row->m_strDetails = line.Text("Details");
    row->m_nUnlockLv = line["UnlockLv"].Int();
    row->m_strUnitPic = line.Text("UnitPic");
    row->m_strPlistPic = line.Text("PlistPic");
    row->m_strLockPic = line.Text("LockPic");
    row->m_strLockPist = line.Text("LockPist");
    row->m_nTargetType = line["TargetType"].Int();
    AddRow(key, row);
}
