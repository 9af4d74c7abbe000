// Pictures by frame name: the frame index names the atlas, which is loaded into the engine's caches on
// demand. Also the side bars of wide windows and the exit alert.
#pragma once
#include <string>

#include "engine/Object.h"

namespace engine {
class Animation;
class Object;
class Scene;
class SpriteFrame;
}  // namespace engine

class ResFactory : public engine::Object {
public:
    static const char* const FILE_SUFFIX;  // ".plist"
    static ResFactory* m_pInstance;
    static ResFactory* Instance();

    // Null when the frame index lacks the frame or its atlas lacks it. The atlas argument is not used.
    engine::SpriteFrame* GetSpriteFrame(const std::string& atlas, const std::string& frame);
    void Load(const std::string& atlas);
    void Del(const std::string& atlasFrame);  // frees the atlas that the frame index names for it
    std::string GetFileName(const std::string& name);
    // Frames prefix + i + ".png" for i = first..last, or from 1 until the first missing one when both are 0.
    engine::Animation* CreateAnim(const std::string& atlas, const std::string& prefix, int first, int last,
                                  unsigned loops, float delay);
    // Side bars over the margins of a window wider than the 640-unit design width; nothing otherwise.
    void AddMask(engine::Scene* scene);
    void AlertExitGame();
    void exitGame(engine::Object* sender);
    void Exit(engine::Object* sender);
    bool IsExiting() const { return m_bExit; }

    // A small frame shown instead of one that resolves to nothing.
    engine::SpriteFrame* GetPlaceholderFrame();

private:
    ResFactory() = default;
    bool m_bExit = false;
    engine::SpriteFrame* m_pPlaceholder = nullptr;
};
