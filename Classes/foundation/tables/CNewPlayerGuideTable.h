// NewUserGuide: the tutorial steps.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"
#include "SMenuResources.h"

class CNewPlayerGuideTable : public CResTable {
public:
    ~CNewPlayerGuideTable() override = default;
    // The four panel fields are read only for a step that is not "IsPenetrate".
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strDetails;
    TableText m_strGuideUI;
    int m_nGuideLevel = 0;
    TableText m_strGuideLanguage;
    bool m_bIsPenetrate = false;
    int m_nTargetType = 0;
    int m_nIsSend = 0;
    int m_nPanel = 0;
    SMenuResources m_resPanelHead;
    TableText m_strPanelName;
    SMenuResources m_resPanelWord;
    SMenuResources m_resPanelIcon;
};
