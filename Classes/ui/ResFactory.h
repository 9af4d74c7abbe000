// Pictures and frames for the game's screens.
#pragma once

namespace engine {
class Scene;
}

class ResFactory {
public:
    // Side bars over the margins of a window wider than the 640-unit design width; nothing otherwise.
    static void AddMask(engine::Scene* scene);
};
