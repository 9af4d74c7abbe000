/*
 * Turns one flash into a single action sequence on the picture's sprite, with the fade and the
 * rise running side by side as its last timed step. Nothing is stored between calls; both
 * callbacks move into the actions, so whatever they capture must live until the sequence ends or
 * is stopped.
 */
#include "menu/effects/CCMenuFlash.h"

#include <utility>
#include <vector>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "ui/pictures/CCMenuAnime.h"

bool CCMenuFlash::Run(CCMenuAnime* picture, float x, float y, std::function<void()> done,
                      std::function<void()> duringFade) {
    if (!picture) return false;
    picture->SetPosition(x, y);
    picture->OnShow();
    engine::Sprite* sprite = picture->GetSprite();
    if (!sprite) return false;
    sprite->stopAllActions();
    // An earlier run may have left the sprite risen, faded or scaled, so all three are reset
    // before the new steps.
    picture->SetPosition(x, y);
    sprite->setOpacity(255);
    sprite->setScale(1);
    // The null last slot is filled by either branch below, so it never reaches Sequence::create.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::ScaleTo::create(kGrowSeconds, kGrowScale), engine::DelayTime::create(kHoldSeconds),
        engine::ScaleTo::create(kBackSeconds, 1), engine::DelayTime::create(kWaitSeconds), nullptr};
    engine::FiniteTimeAction* fade = engine::FadeOut::create(kFadeSeconds);
    engine::FiniteTimeAction* rise = engine::MoveBy::create(kFadeSeconds, engine::Point(0, kRise));
    if (duringFade)
        steps.back() = engine::Spawn::createWith(
            fade, rise,
            engine::Sequence::create({engine::DelayTime::create(kDuringFadeSeconds),
                                      engine::CallFunc::create(std::move(duringFade))}));
    else
        steps.back() = engine::Spawn::createWith(fade, rise);
    if (done) steps.push_back(engine::CallFunc::create(std::move(done)));
    sprite->runAction(engine::Sequence::create(steps));
    return true;
}
