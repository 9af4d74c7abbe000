// The practice screen, registered under "GENERAL_PRACTICE". Its screen is not built yet: an empty menu that
// shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

struct SUserGeneralInfo;

class CCPracticeMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_PRACTICE";
    static CCPracticeMenu* create(MenuManger* manager) { return CreateEmpty<CCPracticeMenu>(manager); }
    CCPracticeMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}
    // The general a general card hands over (not owned).
    void SetSelectedGeneralInfo(SUserGeneralInfo* general) { m_pSelectedGeneral = general; }
    SUserGeneralInfo* GetSelectedGeneralInfo() const { return m_pSelectedGeneral; }

private:
    SUserGeneralInfo* m_pSelectedGeneral = nullptr;
};
