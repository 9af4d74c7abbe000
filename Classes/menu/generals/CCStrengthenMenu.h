// The strengthen screen, registered under "STRENGTHEN". Its screen is not built yet: an empty menu that shows
// its id.
#pragma once
#include "menu/CCEmptyMenu.h"

struct SUserGeneralInfo;

class CCStrengthenMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "STRENGTHEN";
    static CCStrengthenMenu* create(MenuManger* manager) { return CreateEmpty<CCStrengthenMenu>(manager); }
    CCStrengthenMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
    // The general a general card hands over (not owned).
    void SetSelectedGeneralInfo(SUserGeneralInfo* general) { m_pSelectedGeneral = general; }
    SUserGeneralInfo* GetSelectedGeneralInfo() const { return m_pSelectedGeneral; }

private:
    SUserGeneralInfo* m_pSelectedGeneral = nullptr;
};
