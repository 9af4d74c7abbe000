// A titled warning box with OK and, optionally, Cancel; allocated by create and deleted by its owner.
#pragma once
#include <string>

#include "engine/Object.h"

class CCGameLayer;

class CCWarnPanel : public engine::Object {
public:
    static CCWarnPanel* create(CCGameLayer* layer, bool withCancel);

    CCWarnPanel() = default;
    ~CCWarnPanel() override = default;

    virtual void Init(CCGameLayer* layer, bool withCancel);
    virtual void OnMoveIn() { m_bShow = true; }
    virtual void OnMoveOut() { m_bShow = false; }
    void OnShow() { OnMoveIn(); }
    void OnHide() { OnMoveOut(); }
    bool IsShow() const { return m_bShow; }
    // The language text of the key; the key itself when the table has none.
    void SetTitle(const std::string& key);
    void SetInfo(const std::string& key);
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetInfo() const { return m_strInfo; }

private:
    CCGameLayer* m_pLayer = nullptr;
    bool m_bCancel = false;
    std::string m_strTitle;
    std::string m_strInfo;
    bool m_bShow = false;
};
