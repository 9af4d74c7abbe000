// The text label of the screens: shows and hides by a 10000-unit shift of its local y and takes part in
// the image buttons' elastic move-in.
#pragma once
#include "CCFontEx.h"

namespace engine {
class Action;
}

class CCFontShadowEx : public CCFontEx {
public:
    static CCFontShadowEx* create(const std::string& text, const std::string& fontName, float fontSize,
                                  const engine::Size& box, CCGameLayer* layer);
    ~CCFontShadowEx() override;
    bool Init(const std::string& text, const std::string& fontName, float fontSize, const engine::Size& box,
              CCGameLayer* layer);

    void OnShow();
    void OnHide();
    bool IsShown() const { return m_bShown; }

    void OnButtonElasticMoveInX(float t, float targetX, int side);
    void ElasticMoveInX(float t, float dx) override;
    void MoveInCallBack();
    void StopMoveInAction() override;
    void RestoreAllChildPos() override;
    // Its own place first; one that shows nothing takes the parent's.
    void FollowMoveIn(const engine::Point* own, bool buttonRules) override;
    bool IsMoving() const { return m_bMoving; }

private:
    engine::Action* m_pMoveIn = nullptr;
    bool m_bShown = false;
    bool m_bFirstShowDone = false;
    bool m_bMoving = false;
};
