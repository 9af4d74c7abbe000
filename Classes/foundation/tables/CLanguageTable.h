// LanguageLocal and Language: a text key and its text in each language.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CLanguageTable : public CResTable {
public:
    ~CLanguageTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    int m_nType = 0;
    int m_nRule = 0;
    TableText m_strZH;
    TableText m_strKR;
    TableText m_strJP;
    TableText m_strENG;
};
