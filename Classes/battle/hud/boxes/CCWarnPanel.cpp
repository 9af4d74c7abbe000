/*
 * Builds the warning box from the shared query_box parts, taking the button and title positions
 * from CCConnectQuery so that both boxes have the same layout. Init leaves all parts hidden, and
 * OnMoveIn and OnMoveOut then switch them together, guarded by m_bShow. The buttons know nothing
 * of the panel until a callback is set; OnDefault binds both to DefauleCB, which ends in
 * OnMoveOut.
 */
#include "battle/hud/boxes/CCWarnPanel.h"

#include "battle/hud/boxes/CCConnectQuery.h"
#include "battle/hud/boxes/QueryBox.h"
#include "foundation/tables/CGameTable.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "MainPanel";
const char kOkFrame[] = "MainPanelButtonOK.png";
const char kCancelFrame[] = "MainPanelButtonCancel.png";
constexpr float kTitleSize = 32;
constexpr float kTitleHeight = 48;
constexpr float kTextSize = 26;
const engine::Color3B kTextColour(80, 52, 35);
constexpr float kTextBoxW = 0.7f, kTextBoxH = 0.5f;  // of the panel
}  // namespace

CCWarnPanel* CCWarnPanel::create(CCGameLayer* layer, bool withCancel) {
    auto* panel = new CCWarnPanel();
    panel->Init(layer, withCancel);
    return panel;
}

CCWarnPanel::~CCWarnPanel() {
    Clear();
}

void CCWarnPanel::Clear() {
    delete m_pPanel;  // and its buttons and labels
    delete m_pGray;
    m_pPanel = m_pGray = nullptr;
    // OnDefault, SetTitle, SetInfo and OnDrawRect test these pointers, so nulling them keeps those
    // calls off deleted parts when a rebuild stops at the missing layer.
    m_pOkButton = m_pCancelButton = nullptr;
    m_pTitle = m_pText = nullptr;
}

void CCWarnPanel::Init(CCGameLayer* layer, bool withCancel) {
    // A second Init makes new buttons, so callbacks set on the old ones are lost and must be set
    // again.
    Clear();
    m_bShow = false;
    m_strTitle.clear();
    m_strInfo.clear();
    if (!layer) return;
    m_pGray = query_box::MakeGray(layer);
    m_pPanel = query_box::MakePanel(layer);
    const engine::Size size = query_box::PanelSize();
    const float w = size.width, h = size.height;
    // On a 600 x 400 panel OK stands at x 150 and Cancel at -150, both at y -144, and the title at
    // y 140.
    const float offset = withCancel ? CCConnectQuery::kButtonOffset * w : 0;
    const float buttonY = CCConnectQuery::kButtonY * h;
    CCFontShadowEx* title =
        query_box::MakeLabel("", kTitleSize, engine::Size(w, kTitleHeight), engine::Color3B(), layer);
    // This replaces the default colour given to MakeLabel just above, which therefore never shows.
    query_box::StyleTitle(title);
    m_pTitle = query_box::Attach(m_pPanel, "Title", title, 0, CCConnectQuery::kTitleY * h);
    m_pOkButton = query_box::Attach(m_pPanel, "OkButton", CCButtonClickCB::create(kSheet, kOkFrame, layer),
                                    offset, buttonY);
    if (withCancel)
        m_pCancelButton = query_box::Attach(
            m_pPanel, "CancelButton", CCButtonClickCB::create(kSheet, kCancelFrame, layer), -offset, buttonY);
    // On the same 600 x 400 panel the text box is 420 x 200, centred 20 above the middle.
    m_pText = query_box::Attach(
        m_pPanel, "FontMsg",
        query_box::MakeLabel("", kTextSize, engine::Size(kTextBoxW * w, kTextBoxH * h), kTextColour, layer),
        0, kTextY * h);
    // Every part starts hidden (and so in the touch dispatch, off its place).
    query_box::ShowParts(false, m_pTitle, m_pOkButton, m_pCancelButton, m_pText, m_pPanel, m_pGray);
}

void CCWarnPanel::OnMoveIn() {
    if (m_bShow) return;
    query_box::ShowParts(true, m_pTitle, m_pOkButton, m_pCancelButton, m_pText, m_pPanel, m_pGray);
    m_bShow = true;
}

void CCWarnPanel::OnMoveOut() {
    if (!m_bShow) return;
    query_box::ShowParts(false, m_pTitle, m_pOkButton, m_pCancelButton, m_pText, m_pPanel, m_pGray);
    m_bShow = false;
}

void CCWarnPanel::OnDrawRect() {
    if (m_pTitle) m_pTitle->DisplayRect();
    if (m_pText) m_pText->DisplayRect();
}

void CCWarnPanel::OnDefault() {
    // Call this after Init, since before it there are no buttons to bind. Cancel is null in a box
    // made with OK only.
    if (m_pOkButton) m_pOkButton->SetCallFuncO(this, &CCWarnPanel::DefauleCB);
    if (m_pCancelButton) m_pCancelButton->SetCallFuncO(this, &CCWarnPanel::DefauleCB);
}

// The sender is ignored, so OK and Cancel act alike; an owner that must tell them apart sets its
// own callback.
void CCWarnPanel::DefauleCB(engine::Object*) {
    OnMoveOut();
}

void CCWarnPanel::SetTitle(const std::string& key) {
    m_strTitle = CGameTable::s_gameTable.FindLanguage(key);
    if (m_pTitle) m_pTitle->SetString(m_strTitle);
}

void CCWarnPanel::SetInfo(const std::string& key) {
    m_strInfo = CGameTable::s_gameTable.FindLanguage(key);
    if (m_pText) m_pText->SetString(m_strInfo);
}
