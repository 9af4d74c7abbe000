// The tip scene before the first tutorial battle: two pictures, each fading in and out, then the battle of
// the tutorial stage.
#pragma once
#include "engine/Layer.h"

class CTipScene : public engine::Scene {
public:
    static constexpr float kPictureSeconds = 2.0f;  // per picture: half fading in, half fading out
    static constexpr const char* kTutorialStage = "s20001-1";

    static CTipScene* create();
    bool init() override;
    void ShowPic2();
    // The tutorial battle: its stage id for the battle, and the battle scene in place of this one.
    void DoEnd();

private:
    void ShowPicture(const char* frame, void (CTipScene::*next)());
};
