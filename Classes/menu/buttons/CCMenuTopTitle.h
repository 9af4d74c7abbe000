// The title picture of a menu, at the window's horizontal centre; takes no touches.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCMenuTopTitle : public CCMenuAnime {
public:
    static CCMenuTopTitle* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer);
    // Puts the title at half the window width and the given height, z-order 0.
    void OnInit(float y);
};
