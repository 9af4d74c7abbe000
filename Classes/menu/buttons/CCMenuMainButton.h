// A button of the main bar: a release switches to its menu, through the manager's main-button navigation or,
// with the direct-change flag, straight from the current menu.
#pragma once
#include "foundation/CCLiveObject.h"
#include "ui/buttons/CCMenuClickButton.h"

class MenuManger;

class CCMenuMainButton : public CCMenuClickButton {
public:
    static CCMenuMainButton* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer);

    // Binds the manager, the menu id and the flag; no click sound.
    void OnInit(MenuManger* manager, const std::string& id, bool direct);
    void OnEnded() override;
    bool IsDirectChange() const { return m_bDirectChange; }

private:
    bool m_bDirectChange = false;
    MenuManger* m_pManager = nullptr;
    CCLiveObject::Token m_managerToken;
};
