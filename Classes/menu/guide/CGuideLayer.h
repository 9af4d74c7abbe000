// The tutorial overlay of the main-menu scene (scene tag 12321, touch priority 3, single touch): a dim layer
// drawn through a render texture with a clear hole over the row's target, a flashing target frame or a
// moving hand, a dialogue panel, and the skip button with its confirmation. Touches inside the hole reach
// the game when the row penetrates, or finish the row; every other touch is swallowed.
#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "foundation/tables/SMenuResources.h"
#include "menu/guide/CCGuideOverlay.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Menu;
class MenuItem;
class Object;
class RenderTexture;
class Sprite;
}  // namespace engine

class CGuideLayer : public engine::Layer, public CCGuideOverlay {
public:
    static constexpr int kSceneTag = CCGuideOverlay::kSceneTag;
    static constexpr int kTouchPriority = 3;
    static constexpr int kArrowTag = 3;
    static constexpr int kSkipTag = 666;
    static constexpr int kSkipOkTag = 777;
    static constexpr int kSkipCancelTag = 888;

    // The panel kinds of rDrawFontDescription.
    enum GuideInfoType {
        kPenetrateNoText = 0,
        kNoTarget = 1,
        kPenetrateText = 2,
        kDialogueLeft = 4,
        kDialogueRight = 5,
    };

    static CGuideLayer* create();  // autoreleased; null when the layer cannot be set up
    CGuideLayer() = default;
    ~CGuideLayer() override;
    bool init() override;

    // On: touches, visible, the skip button shown. Off: touches off, invisible, dim layer, panel and
    // target frame hidden.
    void SetEnable(bool on);
    bool IsEnabled() const { return m_bEnabled; }
    // The cut-out and the touch rectangle.
    void SetRect(const engine::Rect& rect);
    void SetTouchRect(const engine::Rect& rect) { m_touchRect = rect; }
    const engine::Rect& GetRect() const { return m_rect; }
    const engine::Rect& GetTouchRect() const { return m_touchRect; }

    // The dim layer into the render texture, with a clear hole over the cut-out unless noHole.
    void rDrawBackground(bool noHole);
    void rDrawArrow();
    void CleanArrow();
    void rDrawFontDescription(int type, const std::string& text, const SMenuResources& head,
                              const std::string& name, const SMenuResources& icon,
                              const SMenuResources& word);
    void rDrawPanelInfo(const SMenuResources& head, const std::string& name, const SMenuResources& icon,
                        const SMenuResources& word);
    void ChangePanel();
    void InitTipPanel();
    void callfunc_JumpGuid(engine::Object* sender);

    // A message box opened (Unable) or closed (Enabel) over the step. Boxes nest: touches come back only
    // when the last open box has closed. Only a triggered or shown step has its touches switched.
    void SetCallFunEnabel() override;
    void SetCallFunUnable() override;
    int GetBlockCount() const { return m_nBlocks; }

    bool onTouchBegan(engine::Touch* touch) override;

    engine::Sprite* GetOverlay() const { return m_pOverlay; }
    engine::RenderTexture* GetRenderTexture() const { return m_pRender; }
    engine::Sprite* GetPanel() const { return m_pPanel; }
    engine::Sprite* GetTarget() const { return m_pTarget; }
    engine::Sprite* GetTipPanel() const { return m_pTipPanel; }
    engine::Menu* GetSkipMenu() const { return m_pSkipMenu; }
    engine::MenuItem* GetSkipButton() const { return m_pSkipButton; }
    engine::MenuItem* GetTipButton(int tag) const;
    engine::LabelTTF* GetTextLabel() const { return m_pText; }
    engine::LabelTTF* GetNameLabel() const { return m_pName; }
    engine::Sprite* GetHead() const { return m_pHead; }
    engine::Sprite* GetWord() const { return m_pWord; }
    engine::Sprite* GetIcon() const { return m_pIcon; }
    int GetPanelType() const { return m_nPanelType; }

private:
    void ShowTip(bool show);
    // Touch on or off as asked, but never on while a message box is open.
    void ApplyTouch(bool on);
    static engine::Sprite* Picture(const std::string& atlas, const std::string& frame);
    static void ShowPicture(engine::Sprite*& sprite, engine::Node* parent, const SMenuResources& res, int z);

    engine::RenderTexture* m_pRender = nullptr;  // retained
    engine::LayerColor* m_pDim = nullptr;        // retained
    engine::LayerColor* m_pHole = nullptr;       // retained
    engine::Sprite* m_pOverlay = nullptr;
    engine::Rect m_rect;
    engine::Rect m_touchRect;
    engine::Sprite* m_pPanel = nullptr;
    engine::LabelTTF* m_pText = nullptr;
    engine::LabelTTF* m_pName = nullptr;
    engine::Sprite* m_pHead = nullptr;
    engine::Sprite* m_pWord = nullptr;
    engine::Sprite* m_pIcon = nullptr;
    engine::Sprite* m_pTarget = nullptr;
    int m_nPanelType = kPenetrateNoText;
    engine::Menu* m_pSkipMenu = nullptr;
    engine::MenuItem* m_pSkipButton = nullptr;
    engine::Sprite* m_pTipPanel = nullptr;
    engine::Menu* m_pTipMenu = nullptr;
    bool m_bEnabled = false;
    int m_nBlocks = 0;  // message boxes open over the step
};
