// Turns one broadcast message into the coloured text pieces the marquee line scrolls.
#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct MarqueeMsg;
struct MarqueeNetMsg;

class MarqueeParse {
public:
    static MarqueeParse* Instance();

    // Notice type 1: one white piece, the language text of the key. Notice type 2: the language text cut
    // at every "%s"; plain parts are white, each "%s" shows the next argument (a type-2 argument is a
    // language key) in the colour of its type. A marker without an argument shows nothing, an argument
    // without a type shows its own text in white. Any other notice type gives no piece.
    void ParseMarqueeMsg(std::vector<MarqueeMsg>& segments, const std::string& key, int type,
                         const MarqueeNetMsg& message) const;
    // 0 red, 1 green, 2 yellow, any other white.
    static engine::Color3B GetColor(int type);

private:
    MarqueeParse() = default;
};
