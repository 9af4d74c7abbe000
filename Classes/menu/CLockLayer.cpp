/*
 * Builds a tagged layer whose touch mode is set first and whose touches stay off until SetEnable
 * turns them on.
 */
#include "menu/CLockLayer.h"

CLockLayer* CLockLayer::create() {
    return engine::CreateInitialised<CLockLayer>();
}

bool CLockLayer::init() {
    if (!engine::Layer::init()) return false;
    setTag(kSceneTag);
    setTouchMode(true, kTouchPriority, true);
    SetEnable(false);
    return true;
}

void CLockLayer::SetEnable(bool on) {
    setTouchEnabled(on);
}
