// The duel's menus are registered with the menu manager, which sits below them, by how they are made.
#pragma once

namespace pvp_menus {
void Register();  // at start-up, before the first main-menu scene
}
