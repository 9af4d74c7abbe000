// A picture shown over a grey backdrop with an OK button that hides it again; the owner screen makes it with
// the picture it needs and opens it with OnMoveIn.
#pragma once
#include <string>

#include "engine/Object.h"

class CCButtonClickCB;
class CCGameLayer;
class CCMenuAnime;

class CGamePopupPanel : public engine::Object {
public:
    static CGamePopupPanel* create(const std::string& sheet, const std::string& picture, CCGameLayer* layer);
    ~CGamePopupPanel() override;

    virtual void Init(const std::string& sheet, const std::string& picture, CCGameLayer* layer);
    virtual void OnMoveIn();
    virtual void OnMoveOut();
    void callbackOK(CCButtonClickCB* sender);

    bool IsShow() const { return m_bShow; }
    CCMenuAnime* GetPicture() const { return m_pPicture; }
    CCButtonClickCB* GetOkButton() const { return m_pOk; }

private:
    CCMenuAnime* m_pBackdrop = nullptr;  // owned
    CCMenuAnime* m_pPicture = nullptr;   // owned; holds the OK button
    CCButtonClickCB* m_pOk = nullptr;
    bool m_bShow = false;
};
