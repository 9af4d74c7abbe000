/*
 * Builds a query box's buttons, places them by the size of the panel picture, and shows or hides
 * them together. Init can be run again to change the layer or the number of buttons, and it leaves
 * the box hidden. Titles and texts are looked up when they are set, so a later change of language
 * needs another call.
 */
#include "CCConnectQuery.h"

#include "CCConnectQueryButton.h"
#include "engine/Director.h"
#include "foundation/CCFrameEx.h"
#include "foundation/tables/CGameTable.h"

namespace {
const char kSheet[] = "MainPanel";
const char kPanelFrame[] = "MainPanel.png";
const char kOkFrame[] = "MainPanelButtonOK.png";
const char kCancelFrame[] = "MainPanelButtonCancel.png";
}  // namespace

CCConnectQuery* CCConnectQuery::create(CCGameLayer* layer) {
    auto* query = new CCConnectQuery();
    // The box starts with OK alone; calling Init again with true adds Cancel.
    query->Init(layer, false);
    return query;
}

CCConnectQuery::~CCConnectQuery() {
    delete m_pOkButton;
    delete m_pCancelButton;
}

void CCConnectQuery::Init(CCGameLayer* layer, bool withCancel) {
    m_pLayer = layer;
    m_bCancel = withCancel;
    m_bShow = false;
    delete m_pOkButton;
    delete m_pCancelButton;
    // Cleared before the layer test, so that an Init without a layer leaves null pointers and not
    // deleted buttons.
    m_pOkButton = m_pCancelButton = nullptr;
    if (!layer) return;
    // The buttons stand below the middle of the panel, side by side when there are two.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    float w = 0, h = 0;
    CCFrameEx::getInstance()->getFrame(kPanelFrame, w, h);
    // A panel 400 wide puts OK 100 to the right of the middle and Cancel 100 to the left; a lone
    // OK stays centred.
    const float offset = withCancel ? kButtonOffset * w : 0;
    const float y = win.height / 2 + kButtonY * h;
    // MakeButton is virtual, so a derived query gets its own buttons only when Init runs after
    // construction.
    m_pOkButton = MakeButton(true, layer);
    m_pOkButton->SetPosition(win.width / 2 + offset, y);
    m_pOkButton->OnHide();
    if (withCancel) {
        m_pCancelButton = MakeButton(false, layer);
        m_pCancelButton->SetPosition(win.width / 2 - offset, y);
        m_pCancelButton->OnHide();
    }
}

CCConnectQueryButton* CCConnectQuery::MakeButton(bool ok, CCGameLayer* layer) {
    CCConnectQueryButton* button = CCConnectQueryButton::create(kSheet, ok ? kOkFrame : kCancelFrame, layer);
    // The button keeps a pointer back to this query, which owns it and deletes it.
    button->SetConnectQuery(this);
    return button;
}

void CCConnectQuery::OnShow() {
    if (m_bShow) return;
    if (m_pOkButton) m_pOkButton->OnShow();
    if (m_pCancelButton) m_pCancelButton->OnShow();
    m_bShow = true;
}

void CCConnectQuery::OnHide() {
    if (!m_bShow) return;
    if (m_pOkButton) m_pOkButton->OnHide();
    if (m_pCancelButton) m_pCancelButton->OnHide();
    m_bShow = false;
}

void CCConnectQuery::SetTitle(const std::string& key) {
    m_strTitle = CGameTable::s_gameTable.FindLanguage(key);
}

void CCConnectQuery::SetInfo(const std::string& key) {
    m_strInfo = CGameTable::s_gameTable.FindLanguage(key);
}
