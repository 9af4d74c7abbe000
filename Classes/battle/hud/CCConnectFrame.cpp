#include "CCConnectFrame.h"

CCConnectFrame* CCConnectFrame::create(CCGameLayer* layer) {
    auto* frame = new CCConnectFrame();
    frame->Init(layer);
    return frame;
}
