// A modal alert that claims every touch beneath it and ends the game from its one button.
#pragma once
#include "engine/Layer.h"

class ExitGameAlert : public engine::Layer {
public:
    static constexpr int kTouchPriority = -127;
    static constexpr int kZOrder = 1000;
    static ExitGameAlert* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override { return true; }
    void onTouchMoved(engine::Touch* touch) override {}
    void onTouchEnded(engine::Touch* touch) override {}
    void onTouchCancelled(engine::Touch* touch) override {}

private:
    void AddTexts(engine::Node* panel);
};
