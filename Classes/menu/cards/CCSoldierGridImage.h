// A soldier picture to drag onto one of its target areas (no screen creates it): the picture follows the
// finger; a release over a target records that target and tells the owner menu; the picture then goes back.
#pragma once
#include <vector>

#include "menu/buttons/CCEmptyChangeMenuButton.h"

class CCSoldierImage;

class CCSoldierGridImage : public CCEmptyChangeMenuButton {
public:
    static CCSoldierGridImage* create(CCGameLayer* layer, const engine::Size& size);
    void SetOwner(CCGameMenu* menu);
    void SetImage(CCSoldierImage* image) { m_pImage = image; }  // not owned
    void AddTarget(CCTransform* area) { m_vecTargets.push_back(area); }
    CCTransform* GetChosenTarget() const { return m_pChosen; }

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;

private:
    CCGameMenu* m_pMenu = nullptr;
    CCLiveObject::Token m_menuToken;
    CCSoldierImage* m_pImage = nullptr;
    std::vector<CCTransform*> m_vecTargets;  // not owned
    CCTransform* m_pChosen = nullptr;
    engine::Point m_home;
    bool m_bDragging = false;
};
