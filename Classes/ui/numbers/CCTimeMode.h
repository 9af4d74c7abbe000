// Minutes and seconds in picture digits, rolling the seconds up to a target.
#pragma once
#include "CCTimeNumberMode.h"
#include "NumberRoll.h"

class CCTimeMode : public CCTimeNumberMode {
public:
    static CCTimeMode* create(const std::string& atlas, const std::string& prefix, const std::string& key,
                              CCGameLayer* layer, CCTransform* parent, CCMenuAnime* mark);
    void SetTargetSecond(int target);
    virtual void FixedUpdate(long stepMs);
    using CCTimeNumberMode::FixedUpdate;
    bool IsDone() const { return m_roll.done; }

private:
    number_roll::SecondsRoll m_roll;
};
