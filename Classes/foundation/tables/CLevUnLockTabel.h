// MainUnlockInfo: main-menu features and the levels that unlock them.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CLevUnLockTabel : public CResTable {
public:
    ~CLevUnLockTabel() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strDetails;  // the row's first field is not its key
    int m_nUnlockLv = 0;
    TableText m_strUnitPic;
    TableText m_strPlistPic;
    TableText m_strLockPic;
    TableText m_strLockPist;
    int m_nTargetType = 0;
};
