/*
 * Collects numbered sprite frames by name and plays them as a one-shot animation. CountFrames
 * measures a run whose length the caller does not know, and Play gathers its frames through
 * Frames.
 */
#include "menu/effects/MenuFrames.h"

#include <utility>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/CCFrameEx.h"
#include "ui/ResFactory.h"
#include "ui/pictures/CCMenuAnime.h"

namespace menu_frames {

std::vector<engine::SpriteFrame*> Frames(const std::string& prefix, int count) {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i)
        if (engine::SpriteFrame* frame =
                ResFactory::Instance()->GetSpriteFrame("", prefix + std::to_string(i) + ".png"))
            frames.push_back(frame);
    return frames;
}

int CountFrames(const std::string& prefix, int limit) {
    // The frame after the last is asked quietly: the end of the run is no missing frame.
    int n = 0;
    while (n < limit) {
        const std::string name = prefix + std::to_string(n + 1) + ".png";
        // With frames 1, 2 and 4 present, the check stops at 3 and the result is 2. Frame 1 skips
        // it and goes straight to the factory.
        if (n > 0 && !CCFrameEx::getInstance()->hasFrame(name)) break;
        if (!ResFactory::Instance()->GetSpriteFrame("", name)) break;
        ++n;
    }
    return n;
}

bool Play(CCMenuAnime* picture, const std::string& prefix, int count, float seconds,
          std::function<void()> done) {
    engine::Sprite* sprite = picture ? picture->GetSprite() : nullptr;
    const std::vector<engine::SpriteFrame*> frames =
        sprite ? Frames(prefix, count) : std::vector<engine::SpriteFrame*>();
    if (frames.empty()) {
        engine::log("---menu_frames::Play: no frames \"%s\"", prefix.c_str());
        // Called before Play returns, so a caller waiting for the end goes on even when nothing
        // could be played.
        if (done) done();
        return false;
    }
    // Reached only when there are frames, so a failed play leaves the sprite's running actions
    // alone.
    sprite->stopAllActions();
    engine::FiniteTimeAction* run = engine::Animate::create(engine::Animation::create(frames, seconds, 1));
    if (done) run = engine::Sequence::createWith(run, engine::CallFunc::create(std::move(done)));
    sprite->runAction(run);
    return true;
}

}  // namespace menu_frames
