// MainUnlockInfo: main-menu features and the levels that unlock them.
#pragma once
#include <string>

#include "CResTable.h"

class CLevUnLockTabel : public CResTable {
public:
    ~CLevUnLockTabel() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strDetails;  // the row's first field is not its key
    int m_nUnlockLv = 0;
    std::string m_strUnitPic;
    std::string m_strPlistPic;
    std::string m_strLockPic;
    std::string m_strLockPist;
    int m_nTargetType = 0;
};
