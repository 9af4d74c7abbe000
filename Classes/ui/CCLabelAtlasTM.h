// A minutes:seconds char-map clock that rolls its seconds up to a target.
#pragma once
#include "CCLabelAtlasTNM.h"

class CCLabelAtlasTM : public CCLabelAtlasTNM {
public:
    static CCLabelAtlasTM* create(const SLabelAtlasInfo& info, const std::string& separator,
                                  CCGameLayer* layer);
    void SetTargetSecond(int target);
    virtual void FixedUpdate(long stepMs);
    using CCLabelAtlasTNM::FixedUpdate;
    bool IsDone() const { return m_bDone; }

private:
    int m_nTargetSecond = 0;
    int m_nStep = 0;
    bool m_bDone = true;
    int m_nRollClock = 0;
};
