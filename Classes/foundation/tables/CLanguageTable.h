// LanguageLocal and Language: a text key and its text in each language.
#pragma once
#include <string>

#include "CResTable.h"

class CLanguageTable : public CResTable {
public:
    ~CLanguageTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    int m_nType = 0;
    int m_nRule = 0;
    std::string m_strZH;
    std::string m_strKR;
    std::string m_strJP;
    std::string m_strENG;
};
