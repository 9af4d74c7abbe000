// A minutes:seconds char-map clock that counts down once a second.
#pragma once
#include "CCLabelAtlasNDM.h"

class CCLabelAtlasTNM : public CCLabelAtlasNDM {
public:
    static constexpr int kDigits = 2;
    // The most that two digits can show.
    static constexpr int kMaxMinutes = 99;
    static CCLabelAtlasTNM* create(const SLabelAtlasInfo& info, const std::string& separator,
                                   CCGameLayer* layer);
    bool InitTNM(const SLabelAtlasInfo& info, const std::string& separator, CCGameLayer* layer);

    void SetSecond(int seconds);  // a negative time shows 0
    // Counts from the seconds held at the call, so a SetSecond during a count needs a new Begin to
    // change the count.
    void Begin();
    virtual void FixedUpdate();
    int GetSecond() const { return m_nSeconds; }
    bool IsCounting() const { return m_bCounting; }

protected:
    int m_nSeconds = 0;
    bool m_bCounting = false;
    int m_nLastTick = 0;
    // The countdown's true state; m_nSeconds is only its whole seconds, as last shown.
    int64_t m_nRemainingMs = 0;
};
