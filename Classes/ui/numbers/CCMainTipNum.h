// A count badge: hidden below 1, a picture per count up to 9, one "more" picture from 10 on.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCMainTipNum : public CCMenuAnime {
public:
    static constexpr int kMaxSingle = 9;
    static CCMainTipNum* create(CCGameLayer* layer);
    void SetValue(int count);
};
