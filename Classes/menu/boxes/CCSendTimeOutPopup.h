// The box the menu manager shows when an awaited answer did not come in time: OK runs the manager's
// time-out callback.
#pragma once
#include "foundation/CCLiveObject.h"
#include "menu/boxes/CCWarnInfoPopup.h"

class CCMenuPopupButton;
class MenuManger;

class CCSendTimeOutPopup : public CCWarnInfoPopup {
public:
    static CCSendTimeOutPopup* create(MenuManger* manager);

    void OnEnded(void* sender) override;
    void OnShow() override;
    void OnHide() override;
    CCMenuPopupButton* GetOkPopupButton() const { return m_pOk; }

private:
    MenuManger* m_pManager = nullptr;
    CCLiveObject::Token m_managerToken;
    CCMenuPopupButton* m_pOk = nullptr;  // a child of the panel
};
