// A titled query box over a gray backdrop, with OK (and Cancel when made with it); allocated by create and
// deleted by its owner. Its buttons hide it when released.
#pragma once
#include <string>

class CCConnectQueryButton;
class CCFontShadowEx;
class CCGameLayer;
class CCMenuAnime;

class CCConnectQuery {
public:
    static constexpr float kButtonOffset = 0.25f;  // of the panel's width, for OK and Cancel side by side
    static constexpr float kButtonY = -0.36f;      // of the panel's height, below its centre
    static constexpr float kTitleY = 0.35f;        // of the panel's height, above its centre
    static constexpr const char* kMissingText = "Now Loading...";

    static CCConnectQuery* create(CCGameLayer* layer);  // OK only, hidden

    CCConnectQuery() = default;
    virtual ~CCConnectQuery();
    CCConnectQuery(const CCConnectQuery&) = delete;
    CCConnectQuery& operator=(const CCConnectQuery&) = delete;

    virtual void Init(CCGameLayer* layer, bool withCancel);
    virtual void OnMoveIn() { OnShow(); }
    virtual void OnMoveOut() { OnHide(); }
    virtual void OnDrawRect();  // the text's touch rectangle, for debugging
    void OnShow();              // nothing when shown
    void OnHide();              // nothing when hidden
    bool IsShow() const { return m_bShow; }
    // The language text of the key; "Now Loading..." when the table has none.
    void SetTitle(const std::string& key);
    void SetInfo(const std::string& key);
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetInfo() const { return m_strInfo; }
    // Null without a layer; the Cancel button also without the with-cancel flag.
    CCConnectQueryButton* GetOkButton() const { return m_pOkButton; }
    CCConnectQueryButton* GetCancelButton() const { return m_pCancelButton; }
    CCFontShadowEx* GetTitleLabel() const { return m_pTitle; }
    CCFontShadowEx* GetTextLabel() const { return m_pText; }
    CCMenuAnime* GetGray() const { return m_pGray; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }

protected:
    // The look of one kind of query: its title size, its text until SetInfo, and whether the text box is
    // the panel's (0.7 x 0.5 of it) rather than a small fixed one.
    struct Style {
        float titleSize;
        const char* text;
        bool panelTextBox;
    };
    void Build(CCGameLayer* layer, bool withCancel, const Style& style);
    // A button of this kind of query, bound to it.
    virtual CCConnectQueryButton* MakeButton(bool ok, CCGameLayer* layer);

private:
    void Clear();

    CCConnectQueryButton* m_pOkButton = nullptr;      // the panel's child
    CCConnectQueryButton* m_pCancelButton = nullptr;  // the panel's child
    CCFontShadowEx* m_pTitle = nullptr;               // the panel's child
    CCMenuAnime* m_pGray = nullptr;                   // owned
    CCMenuAnime* m_pPanel = nullptr;                  // owned, with its children
    CCFontShadowEx* m_pText = nullptr;                // the panel's child
    bool m_bShow = false;
    std::string m_strTitle;
    std::string m_strInfo;
};
