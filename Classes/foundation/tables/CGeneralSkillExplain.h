// GeneralSkillExplain: skill explanation texts.
#pragma once
#include <string>

#include "CResTable.h"

class CGeneralSkillExplain : public CResTable {
public:
    ~CGeneralSkillExplain() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strExplain;
    std::string m_strBase;
    std::string m_strUp;
};
