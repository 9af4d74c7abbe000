// NewUserGuide: the tutorial steps.
#pragma once
#include <string>

#include "CResTable.h"
#include "SMenuResources.h"

class CNewPlayerGuideTable : public CResTable {
public:
    ~CNewPlayerGuideTable() override = default;
    // The four panel fields are read only for a step that is not "IsPenetrate".
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strDetails;
    std::string m_strGuideUI;
    int m_nGuideLevel = 0;
    std::string m_strGuideLanguage;
    bool m_bIsPenetrate = false;
    int m_nTargetType = 0;
    int m_nIsSend = 0;
    int m_nPanel = 0;
    SMenuResources m_resPanelHead;
    std::string m_strPanelName;
    SMenuResources m_resPanelWord;
    SMenuResources m_resPanelIcon;
};
