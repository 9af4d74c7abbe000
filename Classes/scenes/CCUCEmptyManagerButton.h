// An invisible touch area of the character-creation scene whose release goes to the scene's manager, with
// the area as the sender (nothing in the scene makes one).
#pragma once
#include "foundation/CCLiveObject.h"
#include "ui/buttons/CCTransformButton.h"

class UserCreateManager;

class CCUCEmptyManagerButton : public CCTransformButton {
public:
    static CCUCEmptyManagerButton* create(CCGameLayer* layer, const engine::Size& size);
    void OnInit(UserCreateManager* manager);
    void OnEnded() override;

private:
    UserCreateManager* m_pManager = nullptr;
    CCLiveObject::Token m_managerToken;
};
