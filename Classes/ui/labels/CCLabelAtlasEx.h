// The char-map label: a line of characters drawn from equal cells of one picture, shown through one engine
// char-map label in the widget's game layer while shown.
#pragma once
#include <cstdint>
#include <string>

#include "ui/PlacedTransform.h"

class CCGameLayer;
namespace engine {
class Action;
class LabelAtlas;
}  // namespace engine

// Where a label's position lies on it.
enum AligningType : int32_t {
    kAlignRightEnd = 0,
    kAlignCentre = 1,
    kAlignLeftEnd = 2,
};

struct SLabelAtlasInfo {
    std::string strMapFile;  // the picture's name without ".png"
    std::string text;
    uint32_t itemWidth = 0;
    uint32_t itemHeight = 0;
    uint32_t startChar = 0;
    float scale = 1.0f;
    engine::Size size;
    int32_t alignment = kAlignLeftEnd;
};

class CCLabelAtlasEx : public PlacedTransform {
public:
    static CCLabelAtlasEx* create(const SLabelAtlasInfo& info, CCGameLayer* layer);
    static CCLabelAtlasEx* create(const std::string& mapFile, uint32_t itemWidth, uint32_t itemHeight,
                                  uint32_t startChar, CCGameLayer* layer);
    CCLabelAtlasEx();
    ~CCLabelAtlasEx() override;

    bool Init(const SLabelAtlasInfo& info, CCGameLayer* layer);
    bool Init(const std::string& text, const std::string& mapFile, uint32_t itemWidth, uint32_t itemHeight,
              uint32_t startChar, CCGameLayer* layer);

    void SetString(const std::string& text);
    void SetAlignedString(const std::string& text);  // SetString, then AlignPosition
    void SetOtherFirst(const std::string& prefix) { m_strPrefix = prefix; }
    void SetOtherLast(const std::string& suffix) { m_strSuffix = suffix; }
    using CCTransform::SetColor;
    void SetColor(const engine::Color3B& colour, bool apply);
    void SetAligningType(int alignment) { m_info.alignment = alignment; }
    virtual void SetScale(float scale);

    // These two also align the label; the other place and z-order changes only place or reorder it.
    void SetPosition(float x, float y) override;
    void SetPositionX(float x) override;
    virtual void OnShow();
    virtual void OnHide();

    void AlignPosition();
    void RunLabelAtlas();
    void StopLabelAtlas();
    void SetLabelAtlasPos(const engine::Point& p) { SetLabelAtlasPos(p.x, p.y); }
    void SetLabelAtlasPos(float x, float y);
    void SetLabelAtlasPosX(float x);
    void SetLabelAtlasPosY(float y);

    void ElasticMoveInX(float t, float dx) override;
    void OnButtonElasticMoveInX(float t, float targetX, int side);
    void StopMoveInAction() override;
    void RestoreAllChildPos() override;
    // Its own place first; one that shows nothing takes the parent's.
    void FollowMoveIn(const engine::Point* own, bool buttonRules) override;

    engine::LabelAtlas* GetLabel() const { return m_pLabel; }
    CCGameLayer* GetLayer() const { return m_pLayer; }
    const SLabelAtlasInfo& GetInfo() const { return m_info; }
    bool IsShown() const { return m_bShown; }

protected:
    void Place() override { PlaceOnRender(); }
    void Reorder() override { ReorderLabel(); }
    void PlaceOnRender() { SetLabelAtlasPos(GetRenderPositionX(), GetRenderPositionY()); }
    void ReorderLabel();
    // The number labels also hide by a kHideOffset shift of their local y, taken back on every later show.
    void ShowShifted();
    void HideShifted();

    engine::LabelAtlas* m_pLabel = nullptr;
    CCGameLayer* m_pLayer = nullptr;
    std::string m_strPrefix, m_strSuffix;
    engine::Action* m_pMoveIn = nullptr;
    SLabelAtlasInfo m_info;
    engine::Color3B m_colour;
    bool m_bShown = false;
    bool m_bApplyColour = false;
    bool m_bShownBefore = false;
};
