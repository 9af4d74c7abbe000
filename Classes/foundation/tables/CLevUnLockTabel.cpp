#include "CLevUnLockTabel.h"

#include "foundation/ZqCsvLine.h"

void CLevUnLockTabel::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CLevUnLockTabel* row = new CLevUnLockTabel;
    row->m_strDetails = line["Details"].Str();
    row->m_nUnlockLv = line["UnlockLv"].Int();
    row->m_strUnitPic = line["UnitPic"].Str();
    row->m_strPlistPic = line["PlistPic"].Str();
    row->m_strLockPic = line["LockPic"].Str();
    row->m_strLockPist = line["LockPist"].Str();
    row->m_nTargetType = line["TargetType"].Int();
    AddRow(key, row);
}
