#include "menu/generals/CCAddBagMenu.h"

#include "foundation/tables/CGameTable.h"
#include "menu/CCWarnBagFullPopup.h"

namespace {
const char kSheet[] = "MainPanel";
const char kTitleKey[] = "MainPanelTitleBag";
const char kWordFrame[] = "MainPanelWordBagFull.png";
}  // namespace

CCAddBagMenu* CCAddBagMenu::create(MenuManger* manager) {
    CCAddBagMenu* menu = CreateEmpty<CCAddBagMenu>(manager);
    SMenuResources icon, word;
    icon.m_strPlist = kSheet;
    icon.m_strFrame = CCWarnBagFullPopup::kBagIcon;
    word.m_strPlist = kSheet;
    word.m_strFrame = kWordFrame;
    menu->m_pBagFullPopup =
        CCWarnBagFullPopup::create(menu, CGameTable::s_gameTable.FindLanguage(kTitleKey), icon, word);
    return menu;
}

CCAddBagMenu::~CCAddBagMenu() {
    delete m_pBagFullPopup;
    m_pBagFullPopup = nullptr;
}

void CCAddBagMenu::FixedUpdate() {
    if (m_pBagFullPopup) m_pBagFullPopup->FixedUpdate();
}
