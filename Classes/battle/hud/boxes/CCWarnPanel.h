// A titled warning box over a gray backdrop, with OK and, optionally, Cancel; allocated by create and deleted
// by its owner. Its owners reach the buttons directly to set their release callbacks and to recognise the
// sender; OnDefault makes both simply hide the panel.
#pragma once
#include <string>

#include "engine/Object.h"

class CCButtonClickCB;
class CCFontShadowEx;
class CCGameLayer;
class CCMenuAnime;

class CCWarnPanel : public engine::Object {
public:
    static constexpr float kTextY = 0.05f;  // of the panel's height, above its centre

    static CCWarnPanel* create(CCGameLayer* layer, bool withCancel);  // hidden, buttons without callbacks

    CCWarnPanel() = default;
    ~CCWarnPanel() override;
    CCWarnPanel(const CCWarnPanel&) = delete;
    CCWarnPanel& operator=(const CCWarnPanel&) = delete;

    virtual void Init(CCGameLayer* layer, bool withCancel);
    virtual void OnMoveIn();    // nothing when shown
    virtual void OnMoveOut();   // nothing when hidden
    virtual void OnDrawRect();  // the title's and the text's rectangles, for debugging
    void OnShow() { OnMoveIn(); }
    void OnHide() { OnMoveOut(); }
    bool IsShow() const { return m_bShow; }
    // OK and Cancel only hide the panel.
    void OnDefault();
    void DefauleCB(engine::Object* sender);
    // The language text of the key; the key itself when the table has none.
    void SetTitle(const std::string& key);
    void SetInfo(const std::string& key);
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetInfo() const { return m_strInfo; }
    // Null without a layer; the Cancel button also without the with-cancel flag.
    CCButtonClickCB* GetOkButton() const { return m_pOkButton; }
    CCButtonClickCB* GetCancelButton() const { return m_pCancelButton; }
    CCFontShadowEx* GetTitleLabel() const { return m_pTitle; }
    CCFontShadowEx* GetTextLabel() const { return m_pText; }
    CCMenuAnime* GetGray() const { return m_pGray; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }

private:
    void Clear();

    CCButtonClickCB* m_pOkButton = nullptr;      // the panel's child
    CCButtonClickCB* m_pCancelButton = nullptr;  // the panel's child
    CCFontShadowEx* m_pTitle = nullptr;          // the panel's child
    CCMenuAnime* m_pGray = nullptr;              // owned
    CCMenuAnime* m_pPanel = nullptr;             // owned, with its children
    CCFontShadowEx* m_pText = nullptr;           // the panel's child
    bool m_bShow = false;
    std::string m_strTitle;
    std::string m_strInfo;
};
