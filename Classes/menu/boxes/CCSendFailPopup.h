// The box the menu manager shows when a request could not be sent: Retry sends the held copy again,
// Re-login returns to the login scene.
#pragma once
#include "foundation/CCLiveObject.h"
#include "menu/boxes/CCWarnInfoPopup.h"

class CCMenuPopupButton;
class MenuManger;

class CCSendFailPopup : public CCWarnInfoPopup {
public:
    static CCSendFailPopup* create(MenuManger* manager);

    void OnEnded(void* sender) override;
    void OnShow() override;
    void OnHide() override;
    CCMenuPopupButton* GetRetryButton() const { return m_pRetry; }
    CCMenuPopupButton* GetReloginButton() const { return m_pRelogin; }

private:
    MenuManger* m_pManager = nullptr;
    CCLiveObject::Token m_managerToken;
    CCMenuPopupButton* m_pRetry = nullptr;    // a child of the panel
    CCMenuPopupButton* m_pRelogin = nullptr;  // a child of the panel
};
