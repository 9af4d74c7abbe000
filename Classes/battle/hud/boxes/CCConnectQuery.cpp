/*
 * Builds the query box from the shared query_box parts and then shows or hides them as one group.
 * Init hands its Style to Build, which replaces whatever was built before and leaves every part
 * hidden; a derived query can call Build with another Style and override MakeButton for its own
 * buttons. m_bShow records the state of the whole group, so a repeated show or hide never reaches
 * the parts.
 */
#include "battle/hud/boxes/CCConnectQuery.h"

#include "battle/hud/boxes/CCConnectQueryButton.h"
#include "battle/hud/boxes/QueryBox.h"
#include "foundation/tables/CGameTable.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "MainPanel";
const char kOkFrame[] = "MainPanelButtonOK.png";
const char kCancelFrame[] = "MainPanelButtonCancel.png";
constexpr float kTitleHeight = 48;
constexpr float kTextSize = 22;
const engine::Color3B kTextColour(80, 52, 35);
const engine::Size kPlaceholderBox(192, 80);
const char kPlaceholder[] = "1\n2\n3\n4\n5";
constexpr float kTextBoxW = 0.7f, kTextBoxH = 0.5f;  // of the panel

// The language text of the key, or the stand-in when the table has none.
std::string TextOrStandIn(const std::string& key) {
    std::string text = CGameTable::s_gameTable.FindLanguage(key);
    return text == key ? CCConnectQuery::kMissingText : text;
}
}  // namespace

CCConnectQuery* CCConnectQuery::create(CCGameLayer* layer) {
    auto* query = new CCConnectQuery();
    query->Init(layer, false);
    return query;
}

CCConnectQuery::~CCConnectQuery() {
    Clear();
}

void CCConnectQuery::Clear() {
    delete m_pPanel;  // and its buttons and labels
    delete m_pGray;
    m_pPanel = m_pGray = nullptr;
    // The buttons and labels died with the panel, so their pointers are only dropped; deleting
    // them here would free them twice.
    m_pOkButton = m_pCancelButton = nullptr;
    m_pTitle = m_pText = nullptr;
}

void CCConnectQuery::Init(CCGameLayer* layer, bool withCancel) {
    // Title size 36 and the fixed 192 x 80 text box. The placeholder lines stay in the label, and
    // in GetInfo, until SetInfo replaces them.
    Build(layer, withCancel, {36, kPlaceholder, false});
}

void CCConnectQuery::Build(CCGameLayer* layer, bool withCancel, const Style& style) {
    // Clearing first lets the same object be built again. The state is reset before the layer
    // test, so a build without a layer still ends hidden and with null parts.
    Clear();
    m_bShow = false;
    m_strTitle.clear();
    m_strInfo = style.text;
    if (!layer) return;
    m_pGray = query_box::MakeGray(layer);
    m_pPanel = query_box::MakePanel(layer);
    const engine::Size size = query_box::PanelSize();
    const float w = size.width, h = size.height;
    // On a panel 400 wide OK stands at x 100 and Cancel at -100 from the centre; OK alone stands
    // at 0.
    const float offset = withCancel ? kButtonOffset * w : 0;
    CCFontShadowEx* title =
        query_box::MakeLabel("", style.titleSize, engine::Size(w, kTitleHeight), engine::Color3B(), layer);
    query_box::StyleTitle(title);
    m_pTitle = query_box::Attach(m_pPanel, "Title", title, 0, kTitleY * h);
    // MakeButton is virtual, so Build must not run from a base constructor, where a derived
    // query's override would not be reached yet.
    m_pOkButton = query_box::Attach(m_pPanel, "OkButton", MakeButton(true, layer), offset, kButtonY * h);
    if (withCancel)
        m_pCancelButton =
            query_box::Attach(m_pPanel, "CancelButton", MakeButton(false, layer), -offset, kButtonY * h);
    const engine::Size box =
        style.panelTextBox ? engine::Size(kTextBoxW * w, kTextBoxH * h) : kPlaceholderBox;
    m_pText = query_box::Attach(m_pPanel, "FontMsg",
                                query_box::MakeLabel(style.text, kTextSize, box, kTextColour, layer), 0, 0);
    // Every part starts hidden (and so in the touch dispatch, off its place).
    query_box::ShowParts(false, m_pTitle, m_pOkButton, m_pCancelButton, m_pText, m_pPanel, m_pGray);
}

CCConnectQueryButton* CCConnectQuery::MakeButton(bool ok, CCGameLayer* layer) {
    CCConnectQueryButton* button = CCConnectQueryButton::create(kSheet, ok ? kOkFrame : kCancelFrame, layer);
    button->SetConnectQuery(this);
    return button;
}

void CCConnectQuery::OnShow() {
    if (m_bShow) return;
    query_box::ShowParts(true, m_pTitle, m_pOkButton, m_pCancelButton, m_pText, m_pPanel, m_pGray);
    m_bShow = true;
}

void CCConnectQuery::OnHide() {
    if (!m_bShow) return;
    query_box::ShowParts(false, m_pTitle, m_pOkButton, m_pCancelButton, m_pText, m_pPanel, m_pGray);
    m_bShow = false;
}

void CCConnectQuery::OnDrawRect() {
    if (m_pText) m_pText->DisplayRect();
}

void CCConnectQuery::SetTitle(const std::string& key) {
    // The string is stored before the label is tested, so GetTitle answers even for a box built
    // without a layer.
    m_strTitle = TextOrStandIn(key);
    if (m_pTitle) m_pTitle->SetString(m_strTitle);
}

void CCConnectQuery::SetInfo(const std::string& key) {
    m_strInfo = TextOrStandIn(key);
    if (m_pText) m_pText->SetString(m_strInfo);
}
