// The picture widget of every screen: not shown until its owner calls OnShow, hidden by a 10000-unit shift
// of its local x (so it stays in the touch dispatch), pressed and gray pictures by a naming rule, a click
// sound, and the move-in, slide, fade and scale effects of the menus.
#pragma once
#include "CCAnimeEx.h"
#include "foundation/tables/SMenuResources.h"
#include "ui/WidgetMotion.h"

namespace engine {
class Action;
}

class CCMenuAnime : public CCAnimeEx {
public:
    static constexpr float kElasticPeriod = widget_motion::kElasticPeriod;
    static constexpr float kSlideStepSeconds = 0.1f;
    static constexpr float kScaleStep = 0.2f;
    static constexpr float kChildScaleStep = 0.8f;

    static CCMenuAnime* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer,
                               bool touchable);
    static CCMenuAnime* create(const SMenuResources& res, CCGameLayer* layer, bool touchable);
    static float SlideBlock(float d);

    CCMenuAnime();
    ~CCMenuAnime() override;
    bool Init(const std::string& atlas, const std::string& frames, CCGameLayer* layer, bool touchable);
    void SetRes(const std::string& atlas, const std::string& frames);
    void ChangeSpriteFrame(const std::string& atlas, const std::string& frames);
    const SMenuResources& GetRes() const { return m_res; }

    virtual void OnShow();
    virtual void OnHide();
    void OnShowByPos();
    void OnHideByPos();
    bool IsShown() const { return m_bShown; }
    bool IsInPlace() const { return m_bInPlace; }

    void OnButtonGray(bool gray);
    bool IsGray() const { return m_bGray; }
    void OnButtonClick(bool pressed);
    void OnButtonFade(float t, float pause);
    void StopFadeAction();
    void OnButtonFadeIn(float t);
    void OnSetScale(float s);
    void OnButtonScale(bool up);

    void OnButtonElasticMoveInX(float t, float targetX, int side);
    void ElasticMoveInX(float t, float dx) override;
    void MoveInCallBack();
    void StopMoveInAction() override;
    void RestoreAllChildPos() override;
    // Its own place first; one that shows nothing takes the parent's.
    void FollowMoveIn(const engine::Point* own, bool buttonRules) override;
    bool IsMoving() const { return m_bMoving; }
    // One step of a list's drag: the move flag becomes `moving` and the widget moves by dy.
    void SlideMoveY(float dy, bool moving) {
        m_bMoving = moving;
        MoveY(dy);
    }
    void SetMoving(bool moving) { m_bMoving = moving; }
    // The place of a hidden entry of a long list, kept for itself alone: its parts are left where they are
    // and take its place when it is next shown or placed in full. A shown widget is placed in full.
    void SetPositionAlone(float x, float y);
    void SlideMoveYAlone(float dy, bool moving);
    bool ArePartsBehind() const { return m_bPartsBehind; }

    void SetPosition(float x, float y) override;
    void SetLocalPos(float x, float y) override;
    void Move(float dx, float dy) override;

    void OnButtonSlide(float dy);
    void SlideCallBack();
    void StopSlideAction();
    void StopAction();

    void SetClickSound(const std::string& sound) { m_strClickSound = sound; }
    const std::string& GetClickSound() const { return m_strClickSound; }
    bool IsTouchable() const { return m_bTouchable; }

protected:
    // The frame list with every ".png" removed, plus the ending.
    std::string FrameWithEnding(const char* ending) const;

    bool m_bMoving = false;
    bool m_bPressedScale = false;
    bool m_bInside = false;
    bool m_bGray = false;
    float m_fSlideRest = 0;
    engine::Action* m_pMoveIn = nullptr;
    engine::Action* m_pSlide = nullptr;
    engine::Action* m_pFade = nullptr;
    SMenuResources m_res;
    bool m_bFadeRemembered = false;
    float m_fFadeTime = 0;
    bool m_bShown = false;
    bool m_bInPlace = true;
    bool m_bFirstShowDone = false;
    bool m_bTouchable = false;
    bool m_bPartsBehind = false;  // the parts have not followed the widget's own place yet
    std::string m_strClickSound;

private:
    void CatchUpParts();
};
