// The rebirth screen, registered under "GENERAL_REBIRTH". Its screen is not built yet: an empty menu that
// shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

struct SUserGeneralInfo;

class CCGeneralRebirthMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_REBIRTH";
    static CCGeneralRebirthMenu* create(MenuManger* manager) {
        return CreateEmpty<CCGeneralRebirthMenu>(manager);
    }
    CCGeneralRebirthMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}
    // The general a general card hands over (not owned).
    void setEvoGeneralInfo(SUserGeneralInfo* general) { m_pSelectedGeneral = general; }
    SUserGeneralInfo* GetSelectedGeneralInfo() const { return m_pSelectedGeneral; }

private:
    SUserGeneralInfo* m_pSelectedGeneral = nullptr;
};
