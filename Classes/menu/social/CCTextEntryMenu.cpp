/*
 * Runs the showing, sliding and refusing of a menu with one text box. It creates none of the
 * widgets and tests their pointers before use, so a partly built menu still works. OnMoveIn shows
 * everything and then starts the slides; OnMoveOut undoes both and closes the warnings, which
 * FixedUpdate drives on each call.
 */
#include "menu/social/CCTextEntryMenu.h"

#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/inputs/CCInputEditBox.h"

namespace {
constexpr float kSlide = 0.35f;
}  // namespace

CCTextEntryMenu::CCTextEntryMenu() : m_warnings(this) {}

void CCTextEntryMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void CCTextEntryMenu::OnShow() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), true);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), true);
    popup_parts::Show(m_pPanel, true);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pOkButton), true);
    if (m_pInput) m_pInput->OnShow();
}

void CCTextEntryMenu::OnHide() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
    popup_parts::Show(m_pPanel, false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pOkButton), false);
    if (m_pInput) m_pInput->OnHide();
}

void CCTextEntryMenu::OnMoveIn() {
    OnShow();
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        titles->OnShow();
        titles->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
    // The panel slides to the menu back's X position; without a menu back it is shown but does not
    // slide.
    if (m_pPanel && m_pMenuManger && m_pMenuManger->GetMenuBack())
        m_pPanel->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetMenuBack()->GetRenderPositionX(), 0);
}

void CCTextEntryMenu::OnMoveOut() {
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        titles->StopMoveInAction();
        titles->OnHide();
    }
    // Both slides are stopped before OnHide, so no movement runs on hidden widgets.
    if (m_pPanel) m_pPanel->StopMoveInAction();
    OnHide();
    m_warnings.Close();
}

void CCTextEntryMenu::Refuse(const SStatusWarning& warning) {
    // Only the input box is hidden; the panel and buttons stay. OnShow brings the box back.
    if (m_pInput) m_pInput->OnHide();
    m_warnings.Show(warning);
}
