// What a click button is bound to: a screen (a menu, a popup) that decides what a completed press of one of
// its buttons does. The button keeps the owner's live token, so a press after the owner is gone calls
// nothing.
#pragma once
#include <string>

#include "foundation/CCLiveObject.h"

class CCMenuClickButton;

class CCClickOwner : public CCLiveObject {
public:
    // A bound button was released inside after a press that began on it.
    virtual void OnClickButton(CCMenuClickButton* button, const std::string& targetId) = 0;
};
