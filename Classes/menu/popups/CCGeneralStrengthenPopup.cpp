/*
 * Extends the base general card with one more button: Init builds it hidden on the card, OnShow
 * reveals it only when IsFighter() holds, and OnHide hides it along with the base parts.
 */
#include "menu/popups/CCGeneralStrengthenPopup.h"

#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/popups/PopupParts.h"
#include "model/SUserGeneralInfo.h"

bool CCGeneralStrengthenPopup::Init(CCGameMenu* owner, const bool flags[kButtonCount]) {
    if (!CCGeneralInfoPopup::Init(owner, flags)) return false;
    m_pSelect =
        popup_parts::Keep(m_pCard, "SelectButton",
                          CCMenuOnEndedButton::create("MainGenerals", "GeneralsButtonChoose.png", Layer()));
    if (m_pSelect) {
        m_pSelect->OnInit(owner, CCStrengthenMenu::kMenuId);
        m_pSelect->SetLocalPos(0.35f * m_pCard->GetWidth(), 0.38f * m_pCard->GetHeight());
        m_pSelect->SetLocalZOrder(51);
        // The size passed is one and a half times the button's own, so a 40 by 20 button gives 60
        // by 30.
        m_pSelect->SetOriginalSize(engine::Size(m_pSelect->GetWidth() * 1.5f, m_pSelect->GetHeight() * 1.5f));
        m_pSelect->OnHide();
    }
    // A button that could not be made leaves m_pSelect null without failing Init, so callers of
    // GetSelectButton must check for null.
    return true;
}

void CCGeneralStrengthenPopup::OnShow() {
    CCGeneralInfoPopup::OnShow();
    popup_parts::Show(m_pSelect, IsFighter());
}

void CCGeneralStrengthenPopup::OnHide() {
    CCGeneralInfoPopup::OnHide();
    popup_parts::Show(m_pSelect, false);
}
