// An elapsed-time char-map label: the largest whole unit since (at least 1) with its unit glyphs.
#pragma once
#include "CCLabelAtlasEx.h"
#include "STimeUnitTexts.h"

class CCLabelFriendLLT : public CCLabelAtlasEx {
public:
    static const int DAY = STimeUnitTexts::kDay;
    static const int HOUR = STimeUnitTexts::kHour;
    static const int MINUTE = STimeUnitTexts::kMinute;
    static CCLabelFriendLLT* create(const SLabelAtlasInfo& info, CCGameLayer* layer);

    void SetSecond(long seconds);
    void UpdateNum();
    void SetPrefixOn(bool on) { m_bPrefixOn = on; }
    void OnShow() override;
    void OnHide() override;

private:
    bool m_bPrefixOn = true;
    STimeUnitTexts m_units;
    long m_nSeconds = 0;
    std::string m_strLast;
};
