// FragmentInfo: general fragments.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"
#include "SMenuResources.h"

// Serves as table and row alike; the numbers stay 0 in an instance that LoadLine has not filled,
// such as the table itself.
class CFragmentInfoTable : public CResTable {
public:
    ~CFragmentInfoTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strSurname;
    int m_nGeneralID = 0;
    int m_nMaxCount = 0;
    int m_nSynthesisCD = 0;
    SMenuResources m_resIconRes;
};
