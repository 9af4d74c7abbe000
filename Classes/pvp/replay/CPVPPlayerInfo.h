// A duel player's strip: the name with either the level and power (flag 1, the strip flipped) or the gold
// and duel points.
#pragma once
#include <string>

#include "engine/Sprite.h"

class CPVPPlayerInfo : public engine::Sprite {
public:
    static constexpr int FLAG = 1;

    // Null when the strip's picture is missing.
    static CPVPPlayerInfo* create(int flag, const std::string& name, int level, const std::string& value,
                                  const std::string& secondValue);
    bool init(int flag, const std::string& name, int level, const std::string& value,
              const std::string& secondValue);

private:
    CPVPPlayerInfo() = default;
};
