// A movie node in its layer's touch set that hands its touches to three plain callbacks.
#pragma once
#include "CCMovieEx.h"
#include "ui/TouchForwarding.h"

class CCMovieTouch : public TouchForwarding<CCMovieEx> {
public:
    static CCMovieTouch* Create(const std::string& name1, const std::string& name2, CCGameLayer* layer,
                                unsigned loops, const engine::Size& hitSize, TouchFn began, TouchFn moved,
                                TouchFn ended);

    bool Init(const std::string& name1, const std::string& name2, CCGameLayer* layer, unsigned loops,
              const engine::Size& hitSize, TouchFn began, TouchFn moved, TouchFn ended);
};
