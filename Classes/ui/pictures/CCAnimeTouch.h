// A frame-sequence node in the touch dispatch that hands its touches to three plain callbacks.
#pragma once
#include "CCAnimeEx.h"
#include "ui/TouchForwarding.h"

class CCAnimeTouch : public TouchForwarding<CCAnimeEx> {
public:
    // Null when a callback is missing or the frame list is empty.
    static CCAnimeTouch* Create(const std::string& atlas, const std::vector<std::string>& frames,
                                CCGameLayer* layer, unsigned loops, TouchFn began, TouchFn moved,
                                TouchFn ended);
    CCAnimeTouch();
};
