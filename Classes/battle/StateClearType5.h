// Match limit: the HUD writes the board's match count into the counter; the limit is exceeded once the count
// is above the target.
#pragma once
#include "StateClearType1.h"

class StateClearType5 : public StateClearType1 {
public:
    StateClearType5() : StateClearType1(kMatchLimit) {}
    bool IsClear() override { return m_nTargetNumMax < m_nTargetNum; }
};
