/*
 * Puts a title and a back button on the manager's shared title panel, both made and hidden in
 * Init, then slides that panel in on entry and hides it on leaving.
 */
#include "menu/social/other/CCUserHelperMenu.h"

#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"

using popup_parts::Keep;

namespace {
constexpr float kSlide = 0.35f;
constexpr float kBackX = -0.4f, kBackY = 0.09f;  // of the title panel's size
}  // namespace

CCUserHelperMenu* CCUserHelperMenu::create(MenuManger* manager) {
    auto* menu = new CCUserHelperMenu();
    menu->Init(manager);
    return menu;
}

void CCUserHelperMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCMenuAnime* titles = manager ? manager->GetTitlePanel() : nullptr;
    // Both parts need the layer and the title panel. Without either one, the pointers stay null
    // and OnShow and OnHide pass over them.
    if (!layer || !titles) return;
    m_pTopTitle =
        Keep(titles, "UserHelperMenu_Title", CCMenuTopTitle::create("MainOther", "TitleHelper.png", layer));
    m_pBackButton =
        Keep(titles, "UserHelperMenu_return", CCMenuTopButton::create("MainUI", "MainButtonBack.png", layer));
    if (m_pBackButton) {
        // "OTHER" is the target of the back button, the id under which the other menu is
        // registered.
        m_pBackButton->OnInit(this, "OTHER");
        m_pBackButton->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
    }
    OnHide();
}

void CCUserHelperMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    OnShow();
}

void CCUserHelperMenu::OnMoveOut() {
    OnHide();
}

void CCUserHelperMenu::OnShow() {
    if (m_pTopTitle) m_pTopTitle->OnShow();
    if (m_pBackButton) m_pBackButton->OnShow();
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        // The panel is shared with other menus, so it is shown and slid in again at each entry.
        titles->OnShow();
        titles->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCUserHelperMenu::OnHide() {
    if (m_pTopTitle) m_pTopTitle->OnHide();
    if (m_pBackButton) m_pBackButton->OnHide();
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        // Ends a slide that may still be running before the panel is hidden.
        titles->StopMoveInAction();
        titles->OnHide();
    }
}
