// The success flash of the result screens and claims: the picture shows at full opacity and scale 1, grows
// to 1.3 in 0.03 s, holds 0.23 s, returns to 1 in 0.08 s, waits 0.5 s, then fades out over 0.5 s while it
// rises 100 points; a call during the fade, when given, runs 0.2 s into it, and a completion call at the end.
#pragma once
#include <functional>

class CCMenuAnime;

class CCMenuFlash {
public:
    static constexpr float kGrowSeconds = 0.03f, kGrowScale = 1.3f, kHoldSeconds = 0.23f;
    static constexpr float kBackSeconds = 0.08f, kWaitSeconds = 0.5f, kFadeSeconds = 0.5f, kRise = 100;
    static constexpr float kDuringFadeSeconds = 0.2f;

    // Runs the flash on the picture at (x, y); a running flash starts again. False without a picture.
    static bool Run(CCMenuAnime* picture, float x, float y, std::function<void()> done = nullptr,
                    std::function<void()> duringFade = nullptr);
    // The whole length of the flash in seconds.
    static float Duration() {
        return kGrowSeconds + kHoldSeconds + kBackSeconds + kWaitSeconds + kFadeSeconds;
    }
};
