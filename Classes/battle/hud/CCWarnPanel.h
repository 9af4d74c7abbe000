// A titled warning box with OK and, optionally, Cancel; allocated by create and deleted by its owner. Its
// owners reach the buttons directly to set their release callbacks and to recognise the sender.
#pragma once
#include <string>

#include "engine/Object.h"

class CCButtonClickCB;
class CCGameLayer;

class CCWarnPanel : public engine::Object {
public:
    static CCWarnPanel* create(CCGameLayer* layer, bool withCancel);

    CCWarnPanel() = default;
    ~CCWarnPanel() override;

    virtual void Init(CCGameLayer* layer, bool withCancel);
    virtual void OnMoveIn();
    virtual void OnMoveOut();
    void OnShow() { OnMoveIn(); }
    void OnHide() { OnMoveOut(); }
    bool IsShow() const { return m_bShow; }
    // The language text of the key; the key itself when the table has none.
    void SetTitle(const std::string& key);
    void SetInfo(const std::string& key);
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetInfo() const { return m_strInfo; }
    // Null without a layer; the Cancel button also without the with-cancel flag.
    CCButtonClickCB* GetOkButton() const { return m_pOkButton; }
    CCButtonClickCB* GetCancelButton() const { return m_pCancelButton; }

private:
    CCGameLayer* m_pLayer = nullptr;
    CCButtonClickCB* m_pOkButton = nullptr;      // owned
    CCButtonClickCB* m_pCancelButton = nullptr;  // owned
    bool m_bCancel = false;
    std::string m_strTitle;
    std::string m_strInfo;
    bool m_bShow = false;
};
