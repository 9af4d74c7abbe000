// Minutes and seconds in picture digits, counting down once a second.
#pragma once
#include <string>

#include "CCNumberDoubleMode.h"

class CCGameLayer;
class CCTransform;

class CCTimeNumberMode : public CCNumberDoubleMode {
public:
    static constexpr int kIntervalMs = 1000;
    static CCTimeNumberMode* create(const std::string& atlas, const std::string& prefix,
                                    const std::string& key, CCGameLayer* layer, CCTransform* parent,
                                    CCMenuAnime* mark);
    void SetSecond(int seconds);  // a negative time shows 0
    void Begin();
    virtual void FixedUpdate();
    int GetSecond() const { return m_nSeconds; }
    bool IsCounting() const { return m_bCounting; }

protected:
    bool InitTime(const std::string& atlas, const std::string& prefix, const std::string& key,
                  CCGameLayer* layer, CCTransform* parent, CCMenuAnime* mark);
    // The full time, not limited to the 99 minutes that can be shown.
    int m_nSeconds = 0;
    // Set by Begin and cleared when a tick brings the time to 0; SetSecond leaves it alone.
    bool m_bCounting = false;
    // Milliseconds the next tick must wait; FixedUpdate shortens it after a late tick.
    int m_nInterval = kIntervalMs;
    // The millisecondNow() value of the last tick, or of Begin before the first one.
    int m_nLastTick = 0;
};
