// The fragment synthesis, registered under "CHIP_SYNTH". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCChipSynthMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "CHIP_SYNTH";
    static CCChipSynthMenu* create(MenuManger* manager) { return CreateEmpty<CCChipSynthMenu>(manager); }
    CCChipSynthMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
