/*
 * Shows a notice picture with a title and an OK button over a backdrop. Init builds the parts once
 * and ends hidden; OnMoveIn and OnMoveOut then only switch their visibility together with m_bShow,
 * and the OK button calls OnMoveOut. Parts that could not be made stay null and are skipped.
 */
#include "menu/social/CBroadcastPanel.h"

#include "engine/Log.h"
#include "engine/Director.h"
#include "foundation/ResourceManager.h"
#include "menu/popups/PopupParts.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
constexpr float kTitleYTall = 0.33f;  // of the window height
constexpr float kTitleY = 0.39f;
constexpr float kOkY = -0.44f;  // of the picture's height
}  // namespace

CBroadcastPanel* CBroadcastPanel::create(CCGameLayer* layer) {
    auto* panel = new CBroadcastPanel();
    panel->Init(layer);
    return panel;
}

CBroadcastPanel::~CBroadcastPanel() {
    // m_pOk is not deleted here, because Keep has handed it to the picture as a child.
    delete m_pTitle;
    delete m_pPicture;
    delete m_pBackdrop;
}

void CBroadcastPanel::Init(CCGameLayer* layer) {
    if (!layer) {
        // Without a layer the part pointers stay null, so later show and hide calls only change
        // m_bShow.
        engine::log("---CBroadcastPanel::Init: no layer");
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = popup_parts::MakeBackdrop(layer);
    m_pPicture = CCMenuAnime::create("Broadcasting", "Broadcasting.png", layer, true);
    if (m_pPicture) {
        m_pPicture->SetPosition(win.width / 2, win.height / 2);
        m_pPicture->SetZOrder(1);
        // The title word and the button were both put under "OkButton"; a key holds one child, so the title
        // word is kept by the panel itself and only the button is the picture's child.
        m_pTitle = CCMenuAnime::create("Broadcasting", "BroadcastingTitleWord.png", layer, false);
        if (m_pTitle) {
            // The offset counts from the window centre: at a height of 960 with 0.39 the title
            // sits at 480 + 374.4 = 854.4.
            const float y = IsIphone5(win.width, win.height) ? kTitleYTall : kTitleY;
            m_pTitle->SetPosition(win.width / 2, win.height / 2 + y * win.height);
            m_pTitle->SetZOrder(2);
        }
        m_pOk = popup_parts::Keep(m_pPicture, "OkButton",
                                  CCButtonClickCB::create("MainPanel", "MainPanelButtonOK.png", layer));
        if (m_pOk) {
            // Local to the picture, so a picture 500 high puts the button 220 below its centre.
            m_pOk->SetLocalPos(0, kOkY * m_pPicture->GetHeight());
            m_pOk->SetCallFuncO(this, &CBroadcastPanel::callbackOK);
        }
    }
    OnMoveOut();
}

void CBroadcastPanel::OnMoveIn() {
    m_bShow = true;
    for (CCMenuAnime* part : {m_pBackdrop, m_pPicture, m_pTitle}) {
        if (part) part->OnShow();
    }
    if (m_pOk) m_pOk->OnShow();
}

void CBroadcastPanel::OnMoveOut() {
    m_bShow = false;
    for (CCMenuAnime* part : {m_pBackdrop, m_pPicture, m_pTitle}) {
        if (part) part->OnHide();
    }
    if (m_pOk) m_pOk->OnHide();
}

void CBroadcastPanel::callbackOK(CCButtonClickCB*) {
    OnMoveOut();
}
