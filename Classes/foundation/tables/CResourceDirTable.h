// The resource directory: a logical name and the full file name it stands for.
#pragma once
#include <string>

#include "CResTable.h"

class CResourceDirTable : public CResTable {
public:
    ~CResourceDirTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strName;
    std::string m_strFullName;
};
