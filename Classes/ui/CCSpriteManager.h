// Static helpers of the widgets and menus: frames by name, swapping a node's frame list, frame lists of the
// Animation table, and the common repeated, elastic and tint actions.
#pragma once
#include <string>
#include <vector>

namespace engine {
class ActionInterval;
class MenuItemSprite;
class Sprite;
class SpriteFrame;
}  // namespace engine
class CCAnimeEx;

class CCSpriteManager {
public:
    static engine::SpriteFrame* GetSpriteFramePtr(const std::string& atlas, const std::string& frame);
    static void SetSpriteFramePtr(engine::Sprite* sprite, engine::SpriteFrame* frame);
    // Re-initialises the node with the ";"-separated frames; a live sprite shows the new first frame at once.
    static void SetSpriteFramePtr(CCAnimeEx* anime, const std::string& atlas, const std::string& frames);
    static std::vector<std::string> GetVecFrames(const std::string& animationId);
    static int GetFramesCount(const std::string& animationId);
    // scriptName + i + ".png" for i = 1..count.
    static std::vector<std::string> MakeFrameNames(const std::string& scriptName, int count);

    static engine::ActionInterval* CreateRepeatFade(float t, float pause);
    static engine::ActionInterval* CreateRepeatFade2(float t, float pause);
    static engine::ActionInterval* CreateElasticMoveInX(float t, float dx, float period);
    static engine::ActionInterval* CreateTintRed(float t);

    static engine::Sprite* GetSpritePtr(const std::string& atlas, const std::string& frame);
    static std::vector<engine::Sprite*> GetSpritePtrs(const std::string& atlas,
                                                      const std::vector<std::string>& frames);
    static std::vector<engine::SpriteFrame*> GetSpriteFramePtrs(const std::string& atlas,
                                                                const std::vector<std::string>& frames);
    static engine::MenuItemSprite* GetMenuItemSpritePtr(const std::string& atlas, const std::string& frame);
};
