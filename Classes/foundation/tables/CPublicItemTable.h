// RewardItem: the items a reward can hold.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"
#include "SMenuResources.h"

// When an ID repeats, the base class drops the later line, so the first item loaded under it
// stays.
class CPublicItemTable : public CResTable {
public:
    ~CPublicItemTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strSurname;
    SMenuResources m_resIconRes;
    TableText m_strWordItem;
};
