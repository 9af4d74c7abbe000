/*
 * Gives the menu manager a creator for each of the duel's two menus, keyed by menu id, so the
 * manager needs no knowledge of their classes.
 */
#include "pvp/menus/PvpMenus.h"

#include "menu/MenuManger.h"
#include "pvp/menus/CCDuelMenu.h"
#include "pvp/menus/DuelSnatchMode.h"

namespace pvp_menus {

void Register() {
    MenuManger::SetMenuCreator(
        CCDuelMenu::kMenuId, [](MenuManger* manager) -> CCGameMenu* { return CCDuelMenu::create(manager); });
    MenuManger::SetMenuCreator(DuelSnatchMode::kMenuId, [](MenuManger* manager) -> CCGameMenu* {
        return DuelSnatchMode::create(manager);
    });
}

}  // namespace pvp_menus
