// A TrueType text with an outline behind it: the text drawn 24 times around a small circle into an
// off-screen image, once per build.
#pragma once
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

namespace engine {
class RenderTexture;
}

// How the outline image sits behind the text.
enum FontRenderEffect : int32_t {
    kFontRenderShadow = 1,   // moved right and down by the outline width
    kFontRenderOutline = 2,  // centred on the text
};

class VqCCLabelTTF : public engine::Node {
public:
    static constexpr int kOutlineSteps = 24;
    static constexpr float kOutlineStepDegrees = 15;
    static constexpr float kDegToRad = 0.0174533f;

    static VqCCLabelTTF* create(const std::string& text, const engine::Size& box, int hAlign, int vAlign,
                                const std::string& fontName, float fontSize, bool outline);
    ~VqCCLabelTTF() override;
    void viewDidLoad(const std::string& text, const engine::Size& box, int hAlign, int vAlign,
                     const std::string& fontName, float fontSize, bool outline);

    void Render(int effect);

    virtual void setString(const std::string& text);
    virtual engine::Size getContentSize() const;
    virtual std::string getString() const;
    virtual float getFontSize() const;
    void setHorizontalAlignment(int a);
    void setVerticalAlignment(int a);
    void setDimensions(const engine::Size& box);
    void setAnchorPoint(const engine::Point& p) override;
    // The text sits at this node's origin and the outline image beside it, so moving the node (also by an
    // engine action) moves both.
    void setPosition(const engine::Point& p) override { engine::Node::setPosition(p); }
    void setColor(const engine::Color3B& c) override { setInsideColor(c); }
    void setInsideColor(const engine::Color3B& c);
    void setOutSideColor(const engine::Color3B& c) { m_outside = c; }
    void setOutlineWidth(float w) { m_fOutlineWidth = w; }
    float getOutlineWidth() const { return m_fOutlineWidth; }
    void setOffset(float o);
    void setLabelScale(float s);  // the text and its outline image
    void clean();

    engine::LabelTTF* getTextLabel() const { return m_pLabel; }
    engine::RenderTexture* getOutlineImage() const { return m_pOutline; }
    int getRenderEffect() const { return m_nEffect; }

private:
    VqCCLabelTTF() = default;
    engine::LabelTTF* m_pLabel = nullptr;
    engine::RenderTexture* m_pOutline = nullptr;
    int m_nEffect = kFontRenderShadow;
    float m_fOffset = 1.0f;
    float m_fOutlineWidth = 1.0f;
    bool m_bOutline = false;
    engine::Color3B m_inside{255, 255, 255};
    engine::Color3B m_outside{0, 0, 0};
};
