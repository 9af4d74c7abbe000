// NewBattleGuide: the dialogue panels of the tutorial battle.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// Loaded rows are ordered by the bytes of their keys, so "10" comes before "9" and the order of
// the file is not kept.
class CNewBattleGuide : public CResTable {
public:
    ~CNewBattleGuide() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    int m_nPanel = 0;
    TableText m_strPanelHead;
    TableText m_strPanelName;
    TableText m_strPanelWord;
    TableText m_strGuideLanguage;
};
