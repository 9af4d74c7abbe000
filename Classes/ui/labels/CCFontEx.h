// The base of the text labels: while shown it owns one outlined TrueType label in its game layer, kept at
// the widget's render position and render z-order.
#pragma once
#include "SFontExInfo.h"
#include "ui/PlacedTransform.h"

class CCGameLayer;
class VqCCLabelTTF;

class CCFontEx : public PlacedTransform {
public:
    static constexpr int kAlignCentre = 1;

    CCFontEx();
    ~CCFontEx() override;
    // Stores the texts; the box height is doubled and the hit size becomes the box. Always true.
    bool Init(const std::string& text, const std::string& fontName, float fontSize, const engine::Size& box,
              CCGameLayer* layer);

    virtual void SetScale(float s);
    void SetColor(const engine::Color3B& colour) override;
    void SetShadow(const engine::Color3B& colour, int effect, float width);
    void SetHorizontalAlignment(int a);
    // Any alignment but centre builds with half the box height; derived from the box each time.
    void SetVerticalAlignment(int a);
    void SetFontSize(float size) { m_info.fontSize = size; }
    void SetString(const std::string& text);
    const std::string& GetString() const { return m_info.text; }

    void RunFont();
    void StopFont();

    void Move(float dx, float dy) override;
    void MoveX(float dx) override;
    void MoveY(float dy) override;
    void FollowMoveIn(const engine::Point*, bool) override {}  // keeps its place

    VqCCLabelTTF* GetLabel() const { return m_pLabel; }
    CCGameLayer* GetLayer() const { return m_pLayer; }
    const SFontExInfo& GetInfo() const { return m_info; }
    int GetHorizontalAlignment() const { return m_nHAlign; }
    int GetVerticalAlignment() const { return m_nVAlign; }

protected:
    void Place() override { PlaceLabel(); }
    void Reorder() override { ReorderLabel(); }
    void PlaceLabel();
    void ReorderLabel();

    VqCCLabelTTF* m_pLabel = nullptr;
    CCGameLayer* m_pLayer = nullptr;
    int m_nHAlign = 0;
    int m_nVAlign = kAlignCentre;
    SFontExInfo m_info;
    engine::Size m_fullBox;  // the box as given, with its height doubled
};
