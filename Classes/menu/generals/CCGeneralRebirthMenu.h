// The rebirth screen, registered under "GENERAL_REBIRTH". Its screen is not built yet: an empty menu that
// shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"
#include "model/SUserGeneralInfo.h"

class CCGeneralRebirthMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_REBIRTH";
    static CCGeneralRebirthMenu* create(MenuManger* manager) {
        return CreateEmpty<CCGeneralRebirthMenu>(manager);
    }
    CCGeneralRebirthMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}
    // The general a general card hands over, kept by bag id (null empties it).
    void setEvoGeneralInfo(SUserGeneralInfo* general) { m_nBagId = general ? general->m_nBagId : 0; }
    int GetBagId() const { return m_nBagId; }

private:
    int m_nBagId = 0;  // 0: none
};
