// A remaining-time char-map label: the largest unit left (days, hours or minutes, rounded up) with its unit
// glyphs; it ends itself when the time runs out.
#pragma once
#include "CCLabelAtlasEx.h"
#include "STimeUnitTexts.h"

class CCLabelAtlasRT : public CCLabelAtlasEx {
public:
    static const int DAY = STimeUnitTexts::kDay;
    static const int HOUR = STimeUnitTexts::kHour;
    static const int MINUTE = STimeUnitTexts::kMinute;
    static CCLabelAtlasRT* create(const SLabelAtlasInfo& info, CCGameLayer* layer);

    void SetSecond(long seconds);
    void FixedUpdate();
    void UpdateNum();
    void doEnd();
    void OnShow() override;
    void OnHide() override;
    bool IsCounting() const { return m_bCounting; }

private:
    STimeUnitTexts m_units;  // no suffix
    bool m_bCounting = false;
    int32_t m_nRemainingMs = 0;
    int m_nLastTick = 0;
    bool m_bHasTick = false;
    std::string m_strLast;
};
