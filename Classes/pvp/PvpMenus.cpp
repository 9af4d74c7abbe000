/*
 * Gives the menu manager a creator function for each of two menus, so either can be built from its
 * id for a given manager.
 */
#include "pvp/PvpMenus.h"

#include "menu/MenuManger.h"
#include "pvp/CCDuelMenu.h"
#include "pvp/DuelSnatchMode.h"

namespace pvp_menus {

void Register() {
    MenuManger::SetMenuCreator(
        CCDuelMenu::kMenuId, [](MenuManger* manager) -> CCGameMenu* { return CCDuelMenu::create(manager); });
    MenuManger::SetMenuCreator(DuelSnatchMode::kMenuId, [](MenuManger* manager) -> CCGameMenu* {
        return DuelSnatchMode::create(manager);
    });
}

}  // namespace pvp_menus
