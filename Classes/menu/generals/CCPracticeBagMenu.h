// The choice of the general to practise, registered under "GENERAL_PRACTICE_BAG": the fighting generals
// that have a skill; a touch makes one the practice screen's general.
#pragma once
#include "menu/generals/CCTrainingPickerMenu.h"

class CCPracticeBagMenu : public CCTrainingPickerMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_PRACTICE_BAG";
    static CCPracticeBagMenu* create(MenuManger* manager);

    bool IsOffered(const SUserGeneralInfo& general) const override;
    void OnPick(SUserGeneralInfo* general) override;

private:
    CCPracticeBagMenu();
};
