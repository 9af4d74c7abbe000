// A row of star pictures (no screen creates it): each star a keyed child of a parent widget (key prefix plus
// index), laid out from an anchor by an alignment; SetValue adds or removes stars.
#pragma once
#include <string>

#include "engine/Geometry.h"

class CCGameLayer;
class CCTransform;

class CCStarAnime {
public:
    // alignment: kAlignRightEnd, kAlignCentre or kAlignLeftEnd of the char-map labels.
    CCStarAnime(CCTransform* parent, CCGameLayer* layer, const std::string& sheet, const std::string& frame,
                const std::string& keyPrefix, const engine::Point& anchor, float spacing, int alignment);
    void SetValue(int n);
    int GetValue() const { return m_nValue; }
    std::string Key(int index) const { return m_strPrefix + std::to_string(index); }

private:
    void Layout();

    CCTransform* m_pParent;  // owns the stars
    CCGameLayer* m_pLayer;
    std::string m_strSheet, m_strFrame, m_strPrefix;
    engine::Point m_anchor;
    float m_fSpacing;
    int m_nAlignment;
    int m_nValue = 0;
};
