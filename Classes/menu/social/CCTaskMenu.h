// The daily tasks, registered under "TASK_MENU". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCTaskMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "TASK_MENU";
    static CCTaskMenu* create(MenuManger* manager) { return CreateEmpty<CCTaskMenu>(manager); }
    CCTaskMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
