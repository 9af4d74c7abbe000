// General: the battle look and skills of a general.
#pragma once
#include <string>

#include "CResTable.h"

class CGeneralTable : public CResTable {
public:
    ~CGeneralTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strSmallHead;
    std::string m_strBodyID;
    std::string m_strFaceID;
    std::string m_strFaceName;
    std::string m_strSkillID;
    std::string m_strPower;
    std::string m_strMainGeneralSkillID;
    int m_nFaceTime = 0;
};
