// General: the battle look and skills of a general.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// LoadLine fills these fields on the row objects it makes; those of the table object itself keep
// their defaults, and a row is reached through Find by its key.
class CGeneralTable : public CResTable {
public:
    ~CGeneralTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strSmallHead;
    TableText m_strBodyID;
    TableText m_strFaceID;
    TableText m_strFaceName;
    TableText m_strSkillID;
    TableText m_strPower;
    TableText m_strMainGeneralSkillID;
    int m_nFaceTime = 0;
};
