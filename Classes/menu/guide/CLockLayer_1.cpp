/*
 * Makes a lock overlay findable by its own scene tag, hands each press to the inherited Press and
 * cancels the steps when the touch ends.
 */
#include "menu/guide/CLockLayer_1.h"

#include "engine/Log.h"

CLockLayer_1* CLockLayer_1::create() {
    return engine::CreateInitialised<CLockLayer_1>();
}

bool CLockLayer_1::init() {
    if (!CLockLayer::init()) return false;
    setTag(kSceneTag);
    return true;
}

bool CLockLayer_1::onTouchBegan(engine::Touch* touch) {
    engine::log("-----------CLockLayer_1::ccTouchBegan----------");
    return Press(touch);
}

void CLockLayer_1::onTouchEnded(engine::Touch*) {
    CancelSteps();
}
