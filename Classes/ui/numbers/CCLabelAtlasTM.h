// A minutes:seconds char-map clock that rolls its seconds up to a target.
#pragma once
#include "CCLabelAtlasTNM.h"
#include "NumberRoll.h"

class CCLabelAtlasTM : public CCLabelAtlasTNM {
public:
    static CCLabelAtlasTM* create(const SLabelAtlasInfo& info, const std::string& separator,
                                  CCGameLayer* layer);
    void SetTargetSecond(int target);
    virtual void FixedUpdate(long stepMs);
    using CCLabelAtlasTNM::FixedUpdate;
    bool IsDone() const { return m_roll.done; }

private:
    number_roll::SecondsRoll m_roll;
};
