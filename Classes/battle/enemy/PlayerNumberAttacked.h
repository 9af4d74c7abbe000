// A hit number of the player side: a player heal number that lives shorter and rises faster.
#pragma once
#include "battle/enemy/PlayerNumberHeal.h"

class PlayerNumberAttacked : public PlayerNumberHeal {
public:
    static constexpr int32_t kLife = 20;
    static constexpr float kSpeedY = 1.5f;

    static PlayerNumberAttacked* Create(const std::string& atlas, const std::string& atlas2,
                                        CCGameLayer* layer, const engine::Point& p, const engine::Size& box,
                                        int alignment);
    PlayerNumberAttacked() : PlayerNumberHeal(kLife, kSpeedY) {}
};
