/*
 * Builds a tagged layer with its touch mode and priority set but its touches off.
 */
#include "menu/CLockLayer_1.h"

CLockLayer_1* CLockLayer_1::create() {
    return engine::CreateInitialised<CLockLayer_1>();
}

bool CLockLayer_1::init() {
    if (!engine::Layer::init()) return false;
    setTag(kSceneTag);
    setTouchMode(true, kTouchPriority, true);
    setTouchEnabled(false);
    return true;
}
