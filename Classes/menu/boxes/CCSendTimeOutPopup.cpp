/*
 * Shows a single OK button after a request timed out and, on its release, closes the box and has
 * the manager run SendCallFunc. The manager pointer is used only while the token taken in create
 * is still live.
 */
#include "menu/boxes/CCSendTimeOutPopup.h"

#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/MenuManger.h"
#include "menu/boxes/NetworkBoxes.h"

CCSendTimeOutPopup* CCSendTimeOutPopup::create(MenuManger* manager) {
    auto* box = new CCSendTimeOutPopup();
    box->m_pManager = manager;
    box->m_managerToken = manager ? manager->GetLiveToken() : CCLiveObject::Token();
    CCGameLayer* layer = manager ? manager->GetLayer(kLayerPriority) : nullptr;
    if (box->BuildFrame(layer, network_boxes::kMessageBox)) {
        box->m_pOk = CCMenuPopupButton::create(network_boxes::kSheet, "MainPanelButtonOK.png", layer, box);
        box->PlaceButton("OkButton", box->m_pOk, 0, network_boxes::kButtonY);
        network_boxes::SetTexts(*box);
    }
    // Runs even when the frame could not be built, so create returns a box in either case, then
    // without a button.
    box->Finish();
    return box;
}

void CCSendTimeOutPopup::OnEnded(void* sender) {
    // Without the null test, a null sender would match a button that was never created.
    if (!sender || sender != m_pOk) return;
    OnMoveOut();
    if (m_pManager && !m_managerToken.expired()) m_pManager->SendCallFunc();
}

void CCSendTimeOutPopup::OnShow() {
    if (IsShown()) return;
    CCWarnInfoPopup::OnShow();
    CCPopupFrame::ShowPart(m_pOk, true);
}

void CCSendTimeOutPopup::OnHide() {
    if (!IsShown()) return;
    CCPopupFrame::ShowPart(m_pOk, false);
    CCWarnInfoPopup::OnHide();
}
