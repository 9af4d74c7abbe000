// NewBattleGuide: the dialogue panels of the tutorial battle.
#pragma once
#include <string>

#include "CResTable.h"

class CNewBattleGuide : public CResTable {
public:
    ~CNewBattleGuide() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    int m_nPanel = 0;
    std::string m_strPanelHead;
    std::string m_strPanelName;
    std::string m_strPanelWord;
    std::string m_strGuideLanguage;
};
