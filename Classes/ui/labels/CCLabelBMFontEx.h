// A bitmap-font text widget. Nothing creates it.
#pragma once
#include "ui/PlacedTransform.h"

class CCGameLayer;
namespace engine {
class Action;
class LabelBMFont;
}  // namespace engine

class CCLabelBMFontEx : public PlacedTransform {
public:
    // The size at which the label is drawn unscaled; font sizes are divided by it, so 16 gives
    // half scale.
    static constexpr float kBaseFontSize = 32.0f;
    static CCLabelBMFontEx* create(const std::string& text, const std::string& fontFile, CCGameLayer* layer,
                                   float fontSize);
    CCLabelBMFontEx();
    ~CCLabelBMFontEx() override;

    void OnShow();
    void OnHide();
    void SetFontSize(float size);
    void SetString(const std::string& text);
    void SetColor(const engine::Color3B& colour) override;
    void SetScale(float s);
    void SetAnchPoint(const engine::Point& p);
    void SetContent(const engine::Size& s);
    void AdjustmentString() {}

    void OnButtonElasticMoveInX(float t, float targetX, int side);
    void ElasticMoveInX(float t, float dx) override;
    void MoveInCallBack();
    void StopMoveInAction() override;
    void RestoreAllChildPos() override;
    // Its own place first; one that shows nothing takes the parent's.
    void FollowMoveIn(const engine::Point* own, bool buttonRules) override;

    engine::LabelBMFont* GetLabel() const { return m_pLabel; }

private:
    void Place() override { PlaceLabel(); }
    void Reorder() override;
    void PlaceLabel();
    // Held with its own reference from OnShow to OnHide; null while hidden or when shown without a
    // live layer.
    engine::LabelBMFont* m_pLabel = nullptr;
    // Not owned; checked with IsLive before each use, as it may go away first.
    CCGameLayer* m_pLayer = nullptr;
    engine::Action* m_pMoveIn = nullptr;
    // Its width decides where a button move-in starts.
    engine::Size m_content;
    // The centre by default, so the text spreads evenly around the render position.
    engine::Point m_anchor{0.5f, 0.5f};
    std::string m_strText, m_strFont;
    float m_fFontSize = kBaseFontSize;
    float m_fScale = 1.0f;
    engine::Color3B m_colour;
    // m_bFirstShowDone stays set after the first show and makes each later one undo the hide
    // shift.
    bool m_bShown = false, m_bFirstShowDone = false, m_bMoving = false, m_bChanged = false,
         m_bAdjusted = false;
};
