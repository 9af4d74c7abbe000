// Frame-by-frame plays of the menus' one-shot animations: the frames "<prefix>1.png" to "<prefix><n>.png"
// from whatever atlas holds them, run once on a picture's sprite.
#pragma once
#include <functional>
#include <string>
#include <vector>

class CCMenuAnime;
namespace engine {
class SpriteFrame;
}

namespace menu_frames {
// The frames that exist, in order; missing ones are left out.
std::vector<engine::SpriteFrame*> Frames(const std::string& prefix, int count);
// How many frames prefix1.png, prefix2.png, ... exist without a gap (at most `limit`).
int CountFrames(const std::string& prefix, int limit = 99);
// Plays the frames once on the picture's sprite, `seconds` a frame, then `done`. Without a sprite or any
// frame nothing plays (logged) and `done` runs at once; false then.
bool Play(CCMenuAnime* picture, const std::string& prefix, int count, float seconds,
          std::function<void()> done = nullptr);
}  // namespace menu_frames
