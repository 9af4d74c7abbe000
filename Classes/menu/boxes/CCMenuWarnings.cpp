/*
 * Keeps up to two message boxes for one menu, each created at its first showing and reused with
 * new texts afterwards. Show is the common path: the status and error variants only choose the
 * keys for it. Button releases come back through OnEnded, which closes the boxes.
 */
#include "menu/boxes/CCMenuWarnings.h"

#include "engine/Log.h"
#include "menu/boxes/CCWarnInfoPopup.h"

CCMenuWarnings::~CCMenuWarnings() {
    delete m_pOneButton;
    delete m_pTwoButtons;
}

CCWarnInfoPopup* CCMenuWarnings::Show(const std::string& titleKey, const std::string& textKey,
                                      bool withCancel) {
    // A reference to the member, so the box created below is stored there and found again by the
    // next call.
    CCWarnInfoPopup*& box = withCancel ? m_pTwoButtons : m_pOneButton;
    if (!box) box = CCWarnInfoPopup::create(m_pOwner, withCancel);
    CCWarnInfoPopup* other = withCancel ? m_pOneButton : m_pTwoButtons;
    if (other) other->OnMoveOut();
    box->SetTitle(titleKey);
    box->SetInfo(textKey);
    box->OnMoveIn();
    m_strTitleKey = titleKey;
    m_strTextKey = textKey;
    return box;
}

CCWarnInfoPopup* CCMenuWarnings::ShowStatus(int status, std::initializer_list<SStatusWarning> rules) {
    // The caller's rules are tried first and the first match wins, so a rule for 100 overrides the
    // locked box. Without rules, 100 shows kLocked and 7 shows kError.
    for (const SStatusWarning& rule : rules) {
        if (rule.status == status) return Show(rule);
    }
    engine::log("---CCMenuWarnings::ShowStatus: status %d", status);
    return Show(status == kStatusLocked ? kLocked : kError);
}

bool CCMenuWarnings::IsOk(const void* sender) const {
    return (m_pOneButton && m_pOneButton->IsOkButton(sender)) ||
           (m_pTwoButtons && m_pTwoButtons->IsOkButton(sender));
}

bool CCMenuWarnings::IsCancel(const void* sender) const {
    return m_pTwoButtons && m_pTwoButtons->IsCancelButton(sender);
}

bool CCMenuWarnings::OnEnded(void* sender) {
    if (!IsOk(sender) && !IsCancel(sender)) return false;
    Close();
    return true;
}

bool CCMenuWarnings::IsOpen() const {
    return (m_pOneButton && m_pOneButton->IsShown()) || (m_pTwoButtons && m_pTwoButtons->IsShown());
}

void CCMenuWarnings::FixedUpdate() {
    if (m_pOneButton) m_pOneButton->FixedUpdate();
    if (m_pTwoButtons) m_pTwoButtons->FixedUpdate();
}

void CCMenuWarnings::Close() {
    if (m_pOneButton) m_pOneButton->OnMoveOut();
    if (m_pTwoButtons) m_pTwoButtons->OnMoveOut();
}
