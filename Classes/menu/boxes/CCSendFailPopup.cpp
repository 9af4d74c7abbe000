/*
 * Offers a retry or a new login after a failed send, and passes the choice to the menu manager.
 * create builds the frame, adds the two buttons and finishes the box; OnEnded later closes it and
 * calls the manager. The manager is not owned, so a live token taken at creation guards that call.
 */
#include "menu/boxes/CCSendFailPopup.h"

#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/MenuManger.h"
#include "menu/boxes/NetworkBoxes.h"

CCSendFailPopup* CCSendFailPopup::create(MenuManger* manager) {
    auto* box = new CCSendFailPopup();
    box->m_pManager = manager;
    // An empty token counts as expired, so a box without a manager is handled like one whose
    // manager has gone.
    box->m_managerToken = manager ? manager->GetLiveToken() : CCLiveObject::Token();
    CCGameLayer* layer = manager ? manager->GetLayer(kLayerPriority) : nullptr;
    if (box->BuildFrame(layer, network_boxes::kMessageBox)) {
        box->m_pRetry =
            CCMenuPopupButton::create(network_boxes::kSheet, "MainPanelButtonRetry.png", layer, box);
        box->PlaceButton("OkButton", box->m_pRetry, network_boxes::kButtonX, network_boxes::kButtonY);
        box->m_pRelogin =
            CCMenuPopupButton::create(network_boxes::kSheet, "MainPanelButtonRelogin.png", layer, box);
        // The negated x mirrors this button to the other side of the Retry button.
        box->PlaceButton("CancelButton", box->m_pRelogin, -network_boxes::kButtonX, network_boxes::kButtonY);
        network_boxes::SetTexts(*box);
    }
    box->Finish();
    return box;
}

void CCSendFailPopup::OnEnded(void* sender) {
    // The null test matters when the frame was not built: both buttons are then null, and a null
    // sender would match them.
    if (!sender || (sender != m_pRetry && sender != m_pRelogin)) return;
    OnMoveOut();
    // The box has already been closed by now, so it goes away even when the manager no longer
    // exists.
    if (!m_pManager || m_managerToken.expired()) return;
    if (sender == m_pRetry) {
        m_pManager->ResendFailPack();
    } else {
        m_pManager->OnLogoutChangeScene();
    }
}

void CCSendFailPopup::OnShow() {
    if (IsShown()) return;
    CCWarnInfoPopup::OnShow();
    CCPopupFrame::ShowPart(m_pRetry, true);
    CCPopupFrame::ShowPart(m_pRelogin, true);
}

void CCSendFailPopup::OnHide() {
    if (!IsShown()) return;
    // The buttons are hidden before the base box, the reverse of OnShow.
    CCPopupFrame::ShowPart(m_pRetry, false);
    CCPopupFrame::ShowPart(m_pRelogin, false);
    CCWarnInfoPopup::OnHide();
}
