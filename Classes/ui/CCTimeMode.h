// Minutes and seconds in picture digits, rolling the seconds up to a target.
#pragma once
#include "CCTimeNumberMode.h"

class CCTimeMode : public CCTimeNumberMode {
public:
    static CCTimeMode* create(const std::string& atlas, const std::string& prefix, const std::string& key,
                              CCGameLayer* layer, CCTransform* parent, CCMenuAnime* mark);
    void SetTargetSecond(int target);
    virtual void FixedUpdate(long stepMs);
    using CCTimeNumberMode::FixedUpdate;
    bool IsDone() const { return m_bDone; }

private:
    int m_nTargetSecond = 0;
    int m_nStep = 0;
    bool m_bDone = true;
    int m_nRollClock = 0;
};
