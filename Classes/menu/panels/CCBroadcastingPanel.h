// A broadcast notice panel: title, message, friend and neutral points with their total, and an OK button
// that closes it and lets the tutorial and the feature locks go on. No screen creates it.
#pragma once
#include <functional>
#include <string>

#include "ui/buttons/CCButtonClickCB.h"
#include "ui/pictures/CCMenuAnime.h"

class CCFontShadowEx;
class CCLabelAtlasNumber;

class CCBroadcastingPanel : public CCMenuAnime {
public:
    static CCBroadcastingPanel* create(CCGameLayer* layer);
    ~CCBroadcastingPanel() override;
    virtual bool Init(CCGameLayer* layer);

    void SetMsg(const std::string& text);
    void ShowPoint();
    void HidePoint();
    void ShowDaily() {}
    void HideDaily() {}
    void OnMoveIn();
    void OnMoveOut();
    void OnEnded(CCButtonClickCB* sender);
    // Hands the release of the OK button to another handler.
    template <class T, class Arg>
    void SetCallFuncO(T* target, void (T::*fn)(Arg*)) {
        if (m_pOk) m_pOk->SetCallFuncO(target, fn);
    }
    void OnDrawRect() {}

    CCButtonClickCB* GetOkButton() const { return m_pOk; }
    CCMenuAnime* GetTitle() const { return m_pTitle; }
    CCFontShadowEx* GetMessage() const { return m_pMsg; }
    CCMenuAnime* GetPointPicture() const { return m_pPoint; }

protected:
    static constexpr const char* kTitleWord = "BroadcastingTitleWord.png";
    virtual const char* TitleFrame() const { return kTitleWord; }

    CCButtonClickCB* m_pOk = nullptr;    // children of the panel
    CCMenuAnime* m_pBackdrop = nullptr;  // owned
    CCFontShadowEx* m_pMsg = nullptr;
    CCMenuAnime* m_pTitle = nullptr;
    CCMenuAnime* m_pPoint = nullptr;
    CCLabelAtlasNumber* m_pFriendPoint = nullptr;  // children of the point picture
    CCLabelAtlasNumber* m_pNeutralPoint = nullptr;
    CCLabelAtlasNumber* m_pAllPoint = nullptr;
};
