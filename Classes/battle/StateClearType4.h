// Survive: a clock like the time limit, whose end wins the stage.
#pragma once
#include "StateClearType3.h"

class StateClearType4 : public StateClearType3 {
public:
    StateClearType4() : StateClearType3(kSurvive) {}
};
