// A picture placed by one of its edges: with aligning type 0 the given x is its right edge, with 2 its left
// edge, otherwise its centre. Takes no touches.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCMenuChangeAnime : public CCMenuAnime {
public:
    enum AligningType { kAlignRight = 0, kAlignCentre = 1, kAlignLeft = 2 };

    static CCMenuChangeAnime* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer,
                                     int aligning);
    // Shows another frame when the picture is shown.
    void OnChange(const std::string& atlas, const std::string& frame);

    void SetPosition(float x, float y) override;
    void SetPosition(const engine::Point& p) { SetPosition(p.x, p.y); }
    void SetPositionX(float x) override;
    void SetPositionY(float y) override;
    int GetAligningType() const { return m_nAligningType; }
    const engine::Point& GetAnchor() const { return m_anchor; }

private:
    float AlignedX(float x) const;

    int m_nAligningType = kAlignCentre;
    engine::Point m_anchor;
};
