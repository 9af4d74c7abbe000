// The frame every system box shares: a darkened backdrop over the whole window that blocks the touches
// behind it, the centred panel with the title label, and the scale-in of the panel (from 0.1, 0.12 more each
// frame, to exactly 1).
#pragma once
#include <string>

#include "engine/Geometry.h"

class CCFontShadowEx;
class CCGameLayer;
class CCMenuAnime;

class CCPopupFrame {
public:
    static constexpr float kScaleStart = 0.1f;
    static constexpr float kScaleStep = 0.12f;

    CCPopupFrame() = default;
    ~CCPopupFrame();  // deletes the backdrop and the panel with every child of it
    CCPopupFrame(const CCPopupFrame&) = delete;
    CCPopupFrame& operator=(const CCPopupFrame&) = delete;

    // Backdrop, panel and the title child "Title" on the layer; false when a picture cannot be set up.
    bool Build(CCGameLayer* layer);
    // A shadowed label of the language font, centred both ways, added to the panel under the key.
    CCFontShadowEx* AddLabel(const std::string& key, const std::string& text, float fontSize,
                             const engine::Size& box, float x, float y, const engine::Color3B& colour);
    // A child of the panel at (x, y) of the panel's size, or nothing when the child is null.
    void Place(const std::string& key, class CCTransform* child, float x, float y);

    void StartScaleIn();
    // One frame of the scale-in; true on the frame it reaches 1.
    bool StepScaleIn();
    bool IsScaling() const { return m_bScaling; }
    float GetScale() const { return m_fScale; }
    void ApplyScale();

    void ShowFrame();
    void HideFrame();
    // Shows or hides one picture of a box; nothing for a null one.
    static void ShowPart(CCMenuAnime* part, bool show);

    float PanelWidth() const;
    float PanelHeight() const;
    CCMenuAnime* GetBackdrop() const { return m_pBackdrop; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCFontShadowEx* GetTitle() const { return m_pTitle; }

private:
    CCGameLayer* m_pLayer = nullptr;
    CCMenuAnime* m_pBackdrop = nullptr;
    CCMenuAnime* m_pPanel = nullptr;
    CCFontShadowEx* m_pTitle = nullptr;  // a child of the panel
    float m_fScale = 1;
    bool m_bScaling = false;
};
