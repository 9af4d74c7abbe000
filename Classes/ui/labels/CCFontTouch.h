// A text label in the touch dispatch that hands its touches to three plain callbacks. Nothing creates it.
#pragma once
#include "CCFontEx.h"
#include "ui/TouchForwarding.h"

class CCFontTouch : public TouchForwarding<CCFontEx> {
public:
    bool Init(const std::string& text, const std::string& fontName, float fontSize, const engine::Size& box,
              CCGameLayer* layer, int unused, TouchFn began, TouchFn moved, TouchFn ended);
    // The text's own rectangle, estimated from the live label's font size and byte length.
    virtual bool ContainsTouchLocation(engine::Touch* touch);
};
