// Picture helpers of the duel replay: frames from the loaded sprite frames, sprites that exist even when
// their frame does not (so the replay still runs and ends without its pictures), and frame animations.
#pragma once
#include <string>

namespace engine {
class Animation;
class FiniteTimeAction;
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace PvpArt {

engine::SpriteFrame* Frame(const std::string& sheet, const std::string& frame);  // null when missing
engine::Sprite* MakeSprite(const std::string& sheet, const std::string& frame);  // empty when missing
// The full picture of a side's general (by its index in the side's list); null when it has none.
engine::SpriteFrame* GeneralPicture(int index, bool own);
// Frames prefix + 1, 2, ... + ".png" at the delay each; retained (the caller releases it).
engine::Animation* RetainedAnimation(const std::string& prefix, float delay);
// Plays the animation once; an absent animation takes no time.
engine::FiniteTimeAction* PlayOnce(engine::Animation* animation);

}  // namespace PvpArt
