// The resource directory: a logical name and the full file name it stands for.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CResourceDirTable : public CResTable {
public:
    ~CResourceDirTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strName;
    TableText m_strFullName;
};
