// The menus of the main-menu scene: how each is made, the order in which the menu manager makes them, and
// the order of the registry.
#pragma once
#include <array>

class CCGameMenu;
class MenuManger;

namespace menu_registry {

constexpr int kMenuCount = 58;

struct Entry {
    const char* id;
    const char* className;
    // Null for a menu whose class lives in a higher layer: it registers its maker with
    // MenuManger::SetMenuCreator at start-up.
    CCGameMenu* (*create)(MenuManger* manager);
};

// Every menu once, in the order the manager makes them.
const std::array<Entry, kMenuCount>& CreationOrder();
// Every menu id once, in the order of the registry.
const std::array<const char*, kMenuCount>& RegistryOrder();

}  // namespace menu_registry
