// A row of the scrolling list: its touches go to the list first, and a release counts as a click only when
// the row neither moved under the finger nor slid with the list.
#pragma once
#include "engine/Geometry.h"
#include "ui/pictures/CCMenuAnime.h"

class CCMenuButtonList;

class CCListButton : public CCMenuAnime {
public:
    static constexpr const char* kRowSound = "but003";

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override;
    virtual void OnEnded() = 0;  // a click on the row

    void SetParentList(CCMenuButtonList* list) { m_pParentList = list; }
    CCMenuButtonList* GetParentList() const { return m_pParentList; }
    void SetSoundOn(bool on) { m_bSound = on; }
    bool IsMoved() const { return m_bMoved; }

protected:
    CCMenuButtonList* m_pParentList = nullptr;
    bool m_bMoved = false;
    bool m_bSound = true;
    engine::Point m_touchStart;
};
