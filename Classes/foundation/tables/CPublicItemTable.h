// RewardItem: the items a reward can hold.
#pragma once
#include <string>

#include "CResTable.h"
#include "SMenuResources.h"

class CPublicItemTable : public CResTable {
public:
    ~CPublicItemTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strSurname;
    SMenuResources m_resIconRes;
    std::string m_strWordItem;
};
