// A titled query box with OK (and Cancel when made with it); allocated by create and deleted by its owner.
// Its buttons hide it when released.
#pragma once
#include <string>

class CCConnectQueryButton;
class CCGameLayer;

class CCConnectQuery {
public:
    static constexpr float kButtonOffset = 0.25f;  // of the panel's width, for OK and Cancel side by side
    static constexpr float kButtonY = -0.36f;      // of the panel's height, below its centre

    static CCConnectQuery* create(CCGameLayer* layer);

    CCConnectQuery() = default;
    virtual ~CCConnectQuery();
    CCConnectQuery(const CCConnectQuery&) = delete;
    CCConnectQuery& operator=(const CCConnectQuery&) = delete;

    virtual void Init(CCGameLayer* layer, bool withCancel);
    virtual void OnMoveIn() { OnShow(); }
    virtual void OnMoveOut() { OnHide(); }
    void OnShow();
    void OnHide();
    bool IsShow() const { return m_bShow; }
    // The language text of the key; the key itself when the table has none.
    void SetTitle(const std::string& key);
    void SetInfo(const std::string& key);
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetInfo() const { return m_strInfo; }
    // Null without a layer; the Cancel button also without the with-cancel flag.
    CCConnectQueryButton* GetOkButton() const { return m_pOkButton; }
    CCConnectQueryButton* GetCancelButton() const { return m_pCancelButton; }

protected:
    // A button of this kind of query, bound to it.
    virtual CCConnectQueryButton* MakeButton(bool ok, CCGameLayer* layer);

private:
    CCGameLayer* m_pLayer = nullptr;
    CCConnectQueryButton* m_pOkButton = nullptr;      // owned
    CCConnectQueryButton* m_pCancelButton = nullptr;  // owned
    bool m_bCancel = false;
    std::string m_strTitle;
    std::string m_strInfo;
    bool m_bShow = false;
};
