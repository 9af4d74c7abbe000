/*
 * Builds a backdrop, a centred picture and an OK button once, then only switches their visibility.
 * Init ends hidden, so the creator has to call OnMoveIn to open the panel; the OK callback closes
 * it through the same OnMoveOut an owner can call. After a missing layer or a failed creation some
 * parts stay null, which is why both switches test each part.
 */
#include "menu/social/CGamePopupPanel.h"

#include "engine/Log.h"
#include "engine/Director.h"
#include "menu/popups/PopupParts.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;

namespace {
// A picture 400 high puts the button at local y -172.
constexpr float kOkY = -0.43f;  // of the picture's height
}

CGamePopupPanel* CGamePopupPanel::create(const std::string& sheet, const std::string& picture,
                                         CCGameLayer* layer) {
    auto* panel = new CGamePopupPanel();
    panel->Init(sheet, picture, layer);
    return panel;
}

CGamePopupPanel::~CGamePopupPanel() {
    // The OK button is not deleted here: the picture holds it, and a second delete would free it
    // twice.
    delete m_pPicture;
    delete m_pBackdrop;
}

void CGamePopupPanel::Init(const std::string& sheet, const std::string& picture, CCGameLayer* layer) {
    if (!layer) {
        engine::log("---CGamePopupPanel::Init: no layer for %s", picture.c_str());
        // create still returns the panel in this case, with null parts, so a non-null result does
        // not prove there is a picture.
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = popup_parts::MakeBackdrop(layer);
    m_pPicture = CCMenuAnime::create(sheet, picture, layer, true);
    if (m_pPicture) {
        m_pPicture->SetPosition(win.width / 2, win.height / 2);
        m_pPicture->SetZOrder(1);
        m_pOk = Keep(m_pPicture, "OkButton",
                     CCButtonClickCB::create("MainPanel", "MainPanelButtonOK.png", layer));
        if (m_pOk) {
            m_pOk->SetLocalPos(0, kOkY * m_pPicture->GetHeight());
            m_pOk->SetCallFuncO(this, &CGamePopupPanel::callbackOK);
        }
    }
    // Hiding through OnMoveOut keeps m_bShow and the parts in step from the start.
    OnMoveOut();
}

void CGamePopupPanel::OnMoveIn() {
    m_bShow = true;
    if (m_pBackdrop) m_pBackdrop->OnShow();
    if (m_pPicture) m_pPicture->OnShow();
    if (m_pOk) m_pOk->OnShow();
}

void CGamePopupPanel::OnMoveOut() {
    m_bShow = false;
    if (m_pBackdrop) m_pBackdrop->OnHide();
    if (m_pPicture) m_pPicture->OnHide();
    if (m_pOk) m_pOk->OnHide();
}

void CGamePopupPanel::callbackOK(CCButtonClickCB*) {
    OnMoveOut();
}
