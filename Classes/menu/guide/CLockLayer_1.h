// The second lock overlay of the main-menu scene (scene tag 23433): the design of the first, but a press
// does not cancel the last explanation first and a cancelled touch is not handled. Nothing ever adds a lock
// to it, so it stays empty and off.
#pragma once
#include "menu/guide/CLockLayer.h"

class CLockLayer_1 : public CLockLayer {
public:
    static constexpr int kSceneTag = 23433;

    static CLockLayer_1* create();  // autoreleased; null when the layer cannot be set up
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override {}

protected:
    const char* InfoLogLine() const override { return "CLockLayer_1::ShowInfo"; }
};
