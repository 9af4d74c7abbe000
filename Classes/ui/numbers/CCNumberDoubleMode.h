// Two picture-digit numbers joined by a mark picture.
#pragma once
#include <vector>

#include "engine/Geometry.h"
#include "ui/labels/CCLabelAtlasEx.h"

class CCMenuAnime;
class CCNumberManger;

// The position is the left edge, middle or right end of the row, depending on the alignment. Any
// of the three parts may be null: values and visibility still reach the others, but x is only laid
// out when both numbers exist.
class CCNumberDoubleMode {
public:
    static constexpr float kMarkGap = 1;
    static constexpr float kNumberGap = 5;
    static CCNumberDoubleMode* create(CCNumberManger* left, CCNumberManger* right, CCMenuAnime* mark,
                                      int alignment);
    virtual ~CCNumberDoubleMode();

    void SetValue(int left, int right);
    void SetLeftValue(int left);
    void SetRightValue(int right);
    void AddOther(CCMenuAnime* picture);
    void SetPosition(const engine::Point& p);
    void SetPosition(float x, float y) { SetPosition(engine::Point(x, y)); }
    void SetPositionX(float x);
    void SetPositionY(float y);
    void SetZOrder(int z);
    void OnShow();
    void OnHide();
    void OnShowByPos();
    void OnHideByPos();
    // Needed after changing a number through GetLeft or GetRight, as the pair does not notice such
    // changes.
    void AlignPosition();

    CCNumberManger* GetLeft() const { return m_pLeft; }
    CCNumberManger* GetRight() const { return m_pRight; }
    CCMenuAnime* GetMark() const { return m_pMark; }

protected:
    CCNumberDoubleMode() = default;
    CCNumberManger* m_pLeft = nullptr;
    CCNumberManger* m_pRight = nullptr;
    CCMenuAnime* m_pMark = nullptr;
    // Owned, like the two numbers and the mark.
    std::vector<CCMenuAnime*> m_vOthers;
    int m_nAlignment = kAlignLeftEnd;
    engine::Point m_pos;
    // Both start true, on the assumption that the parts are handed over visible.
    bool m_bShown = true, m_bShownByPos = true;
};
