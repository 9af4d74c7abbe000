// The message box of every menu: a title and a text from language keys, with OK alone or OK and Cancel. Its
// buttons are bound to the owner menu: a release calls the owner's OnEnded(button, ""), and the owner
// compares the sender with IsOkButton / IsCancelButton and moves the box out itself. While the box is open
// the tutorial overlay takes no touches.
#pragma once
#include <string>

#include "menu/CCGamePopupMenu.h"
#include "menu/boxes/CCPopupFrame.h"

class CCFontShadowEx;
class CCGameLayer;
class CCMenuClickButton;
class CCGuideOverlay;

class CCWarnInfoPopup : public CCGamePopupMenu {
public:
    static constexpr int kLayerPriority = 1;

    // Built on the owner's manager's layer 1; returned whatever the build reports.
    static CCWarnInfoPopup* create(CCGameMenu* owner, bool withCancel);
    ~CCWarnInfoPopup() override;

    void SetTitle(const std::string& key);  // the language text of the key
    void SetInfo(const std::string& key);
    void SetString(const std::string& text);  // the title as it stands

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnDrawRect() override;
    virtual void OnShow();
    virtual void OnHide();

    bool IsShown() const { return m_bShown; }
    bool IsScaling() const { return m_frame.IsScaling(); }
    float GetScale() const { return m_frame.GetScale(); }
    bool IsOkButton(const void* sender) const { return sender && sender == m_pOkButton; }
    bool IsCancelButton(const void* sender) const { return sender && sender == m_pCancelButton; }
    CCMenuClickButton* GetOkButton() const { return m_pOkButton; }
    CCMenuClickButton* GetCancelButton() const { return m_pCancelButton; }
    CCFontShadowEx* GetTitleLabel() const { return m_frame.GetTitle(); }
    CCFontShadowEx* GetMessageLabel() const { return m_pMessage; }
    const CCPopupFrame& GetFrame() const { return m_frame; }

protected:
    CCWarnInfoPopup() = default;
    // Backdrop, panel, title and message on the layer; the caller adds its buttons, then calls Finish.
    bool BuildFrame(CCGameLayer* layer, const engine::Size& messageBox);
    // A button on the panel at (x, y) of its size.
    void PlaceButton(const std::string& key, CCMenuClickButton* button, float x, float y);
    // Hides the box.
    void Finish() { OnHide(); }
    // The tutorial overlay of the current scene, looked up at each use (the box may outlive it).
    static CCGuideOverlay* GuideLayer();
    static CCGameLayer* LayerOf(CCGameMenu* owner, int priority);

    CCMenuClickButton* m_pOkButton = nullptr;      // a child of the panel
    CCMenuClickButton* m_pCancelButton = nullptr;  // a child of the panel, or null
    CCFontShadowEx* m_pMessage = nullptr;          // a child of the panel
    CCPopupFrame m_frame;
    bool m_bShown = true;
};
