// The broadcast notice panel: a picture with its title word over a grey backdrop and an OK button that
// hides it. The login and menu managers make one each; nothing opens it.
#pragma once
#include "engine/Object.h"

class CCButtonClickCB;
class CCGameLayer;
class CCMenuAnime;

class CBroadcastPanel : public engine::Object {
public:
    static CBroadcastPanel* create(CCGameLayer* layer);
    ~CBroadcastPanel() override;

    virtual void Init(CCGameLayer* layer);
    virtual void OnMoveIn();
    virtual void OnMoveOut();
    void callbackOK(CCButtonClickCB* sender);

    bool IsShow() const { return m_bShow; }
    CCMenuAnime* GetPicture() const { return m_pPicture; }
    CCButtonClickCB* GetOkButton() const { return m_pOk; }

private:
    CCMenuAnime* m_pBackdrop = nullptr;  // owned
    CCMenuAnime* m_pPicture = nullptr;   // owned; holds the title word and the OK button
    CCMenuAnime* m_pTitle = nullptr;     // owned (the picture's "OkButton" key is the button's)
    CCButtonClickCB* m_pOk = nullptr;
    bool m_bShow = false;
};
