// A titled query box with OK; allocated by create and deleted by its owner.
#pragma once
#include <string>

class CCGameLayer;

class CCConnectQuery {
public:
    static CCConnectQuery* create(CCGameLayer* layer);

    CCConnectQuery() = default;
    virtual ~CCConnectQuery() = default;

    virtual void Init(CCGameLayer* layer, bool withCancel);
    virtual void OnMoveIn() { OnShow(); }
    virtual void OnMoveOut() { OnHide(); }
    void OnShow() { m_bShow = true; }
    void OnHide() { m_bShow = false; }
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
