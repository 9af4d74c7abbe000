/*
 * Sets up its pictures once in Init, for a single general fixed at creation, and afterwards only
 * shows or hides them. OnMoveIn leads to OnShow, and OnMoveOut to OnHide plus the release of the
 * general's picture.
 */
#include "menu/popups/CCFirstTopUpPopup.h"

#include <memory>

#include "engine/Director.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Show;

CCFirstTopUpPopup* CCFirstTopUpPopup::create(CCGameMenu* owner, const std::string& generalId) {
    auto* popup = new CCFirstTopUpPopup();
    popup->Init(owner, generalId);
    return popup;
}

CCFirstTopUpPopup::~CCFirstTopUpPopup() {
    for (CCMenuAnime* part : {m_pBackdrop, m_pPanel, m_pFlash, m_pGeneral}) delete part;
    delete m_pButton;
}

bool CCFirstTopUpPopup::Init(CCGameMenu* owner, const std::string& generalId) {
    m_pOwnerMenu = owner;
    CCGameLayer* layer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = popup_parts::MakeBackdrop(layer);
    m_pPanel = CCMenuAnime::create("FrameRmb", "FrameRmbPanelFirst.png", layer, false);
    if (m_pPanel) {
        m_pPanel->SetPosition(0.5f * win.width, 0.3f * win.height);
        m_pPanel->SetZOrder(3);
    }
    m_pButton = CCMenuOnEndedButton::create("FrameRmb", "FrameRmbPanelFirstButton.png", layer);
    if (m_pButton) {
        m_pButton->OnInit(owner, "");
        m_pButton->SetPosition(0.5f * win.width, 0.2f * win.height);
        m_pButton->SetZOrder(4);
    }
    m_pFlash = popup_parts::MakeFlash(layer);
    // The general info is a temporary needed for its picture alone; the pointer frees it when Init
    // returns. If none comes back, m_pGeneral stays null and m_strFrame empty.
    std::unique_ptr<SUserGeneralInfo> general(GameInfo::TestCreateGeneralInfo(generalId, false));
    if (general) {
        m_strFrame = general->m_resImage.m_strFrame;
        m_pGeneral = popup_parts::MakeCentred(general->m_resImage, 1, layer);
    }
    // The popup starts hidden; OnMoveIn brings it up.
    OnHide();
    return true;
}

void CCFirstTopUpPopup::OnShow() {
    for (CCMenuAnime* part : {m_pPanel, m_pBackdrop, m_pGeneral, m_pFlash}) Show(part, true);
    Show(m_pButton, true);
    popup_parts::TurnFlash(m_pFlash);
}

void CCFirstTopUpPopup::OnHide() {
    for (CCMenuAnime* part : {m_pPanel, m_pBackdrop, m_pGeneral, m_pFlash}) Show(part, false);
    Show(m_pButton, false);
}

// The frame name was saved in Init because the general info it came from is gone by now. Hiding
// comes first, so the picture is out of use before its release.
void CCFirstTopUpPopup::OnMoveOut() {
    OnHide();
    popup_parts::ReleasePicture(m_strFrame);
}
