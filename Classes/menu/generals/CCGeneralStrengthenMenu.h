// The choice of the general to strengthen, registered under "GENERAL_STRENGTHEN": the fighting generals; a
// touch makes one the strengthen screen's target, unless its level is above the player's (a warning box).
#pragma once
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/generals/CCTrainingPickerMenu.h"

class CCGeneralStrengthenMenu : public CCTrainingPickerMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_STRENGTHEN";
    static CCGeneralStrengthenMenu* create(MenuManger* manager);

    void FixedUpdate() override;
    void OnMoveOut() override;
    void OnEnded(void* sender, std::string targetId) override;
    bool IsOffered(const SUserGeneralInfo& general) const override;
    void OnPick(SUserGeneralInfo* general) override;
    CCMenuWarnings& Warnings() { return m_warnings; }

private:
    CCGeneralStrengthenMenu();
    CCMenuWarnings m_warnings;
};
