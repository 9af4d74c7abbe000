// One digit drawn as a picture that switches among ten frames (prefix + "0" ... "9" + ".png").
#pragma once
#include <string>
#include <vector>

#include "ui/pictures/CCMenuAnime.h"

class CCNumberSprite : public CCMenuAnime {
public:
    static CCNumberSprite* create(const std::string& atlas, const std::string& prefix, CCGameLayer* layer);
    void SetValue(int digit);  // outside 0 to 9 is logged and ignored
    int GetShownDigit() const { return m_nShown; }
    int GetAskedDigit() const { return m_nAsked; }

private:
    std::string m_strAtlas;
    std::vector<std::string> m_vFrames;
    int m_nShown = 0;
    int m_nAsked = 0;
};
