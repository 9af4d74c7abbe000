/*
 * Allocates the frame, binds its layer and returns it hidden.
 */
#include "CCLoadFrame.h"

CCLoadFrame* CCLoadFrame::create(CCGameLayer* layer) {
    auto* frame = new CCLoadFrame();
    frame->Init(layer);
    frame->OnHide();
    return frame;
}
