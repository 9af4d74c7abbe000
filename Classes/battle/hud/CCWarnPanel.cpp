/*
 * Creates a warning box's buttons once and switches them together with the shown flag. Title and
 * info are resolved to language text when set, not when shown.
 */
#include "CCWarnPanel.h"

#include "foundation/tables/CGameTable.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {
const char kSheet[] = "MainPanel";
const char kOkFrame[] = "MainPanelButtonOK.png";
const char kCancelFrame[] = "MainPanelButtonCancel.png";
}  // namespace

CCWarnPanel* CCWarnPanel::create(CCGameLayer* layer, bool withCancel) {
    auto* panel = new CCWarnPanel();
    panel->Init(layer, withCancel);
    return panel;
}

CCWarnPanel::~CCWarnPanel() {
    delete m_pOkButton;
    delete m_pCancelButton;
}

void CCWarnPanel::Init(CCGameLayer* layer, bool withCancel) {
    m_pLayer = layer;
    m_bCancel = withCancel;
    m_bShow = false;
    if (!layer) return;
    // Buttons from an earlier Init are kept, so pointers and callbacks the owners have set on them
    // stay good. A later Init with the flag adds a missing Cancel; one without it doesn't remove
    // an existing Cancel.
    if (!m_pOkButton) m_pOkButton = CCButtonClickCB::create(kSheet, kOkFrame, layer);
    if (withCancel && !m_pCancelButton)
        m_pCancelButton = CCButtonClickCB::create(kSheet, kCancelFrame, layer);
}

void CCWarnPanel::OnMoveIn() {
    // Nothing tests the old state here, so a repeated call shows the buttons again.
    m_bShow = true;
    if (m_pOkButton) m_pOkButton->OnShow();
    if (m_pCancelButton) m_pCancelButton->OnShow();
}

void CCWarnPanel::OnMoveOut() {
    m_bShow = false;
    if (m_pOkButton) m_pOkButton->OnHide();
    if (m_pCancelButton) m_pCancelButton->OnHide();
}

void CCWarnPanel::SetTitle(const std::string& key) {
    m_strTitle = CGameTable::s_gameTable.FindLanguage(key);
}

void CCWarnPanel::SetInfo(const std::string& key) {
    m_strInfo = CGameTable::s_gameTable.FindLanguage(key);
}
