// An invisible touch area whose click tells its owner menu and then switches menus through the manager's
// main-button navigation. Hidden, it lies 10000 units above its place and stays in the touch set.
#pragma once
#include "foundation/CCLiveObject.h"
#include "ui/buttons/CCTransformButton.h"

class CCGameMenu;
class MenuManger;

class CCEmptyChangeMenuButton : public CCTransformButton {
public:
    static CCEmptyChangeMenuButton* create(CCGameLayer* layer, const engine::Size& size);

    void OnInit(CCGameMenu* menu, const std::string& id);
    void OnInit(MenuManger* manager, const std::string& id);
    void OnEnded() override;

    void OnShow() { ShiftShownY(true, m_bShown); }
    void OnHide() { ShiftShownY(false, m_bShown); }
    bool IsShown() const { return m_bShown; }
    const std::string& GetTargetId() const { return m_strTargetId; }

private:
    MenuManger* m_pManager = nullptr;
    CCLiveObject::Token m_managerToken;
    CCGameMenu* m_pOwner = nullptr;
    CCLiveObject::Token m_ownerToken;
    std::string m_strTargetId;
    bool m_bShown = true;
};
