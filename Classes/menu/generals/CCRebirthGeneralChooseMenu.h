// The choice of the general to rebirth, registered under "REBIRTH_GENERAL_CHOOSE": the generals that have a
// valid rebirth recipe; a touch makes one the rebirth screen's general.
#pragma once
#include "menu/generals/CCTrainingPickerMenu.h"

class CCRebirthGeneralChooseMenu : public CCTrainingPickerMenu {
public:
    static constexpr const char* kMenuId = "REBIRTH_GENERAL_CHOOSE";
    static CCRebirthGeneralChooseMenu* create(MenuManger* manager);

    bool IsOffered(const SUserGeneralInfo& general) const override;
    void OnPick(SUserGeneralInfo* general) override;

private:
    CCRebirthGeneralChooseMenu();
};
