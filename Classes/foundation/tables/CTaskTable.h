// MissionTable: daily tasks.
#pragma once
#include <string>
#include <vector>

#include "CResTable.h"

class CTaskTable : public CResTable {
public:
    ~CTaskTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    int m_nCount = 0;
    std::vector<std::string> m_vecRewardItem;
    std::string m_strTextIndex;
};
