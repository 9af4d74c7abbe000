// FragmentInfo: general fragments.
#pragma once
#include <string>

#include "CResTable.h"
#include "SMenuResources.h"

class CFragmentInfoTable : public CResTable {
public:
    ~CFragmentInfoTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strSurname;
    int m_nGeneralID = 0;
    int m_nMaxCount = 0;
    int m_nSynthesisCD = 0;
    SMenuResources m_resIconRes;
};
