/*
 * Builds a hidden box with one button per game area and reports the picked area to the login
 * manager. Init sorts the rows first, because the sort also sets the newest-area value that
 * decides each button's mark. A button carries its table row as user data, and a tap hands that
 * row to the manager and hides the box. OnMoveIn and OnMoveOut switch all parts and the shown flag
 * together.
 */
#include "ChooseAeroPopUp.h"

#include "LoginManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameAreaTable.h"
#include "foundation/tables/CGameTable.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kPanelSheet[] = "MainPanel";
const char kBackdropFrame[] = "MainPanelGray.png";
const char kCoverSheet[] = "GameCover";
const char kPanelFrame[] = "ChooseServerPanel.png";
const char kButtonFrame[] = "ChooseServerWhite.png";
const char kNewFrame[] = "ChooseServerNew.png";
const char kHotFrame[] = "ChooseServerHot.png";
const char kButtonKeyPrefix[] = "aero";
const char kStateKey[] = "Aero_state";
const char kFontKey[] = "Aero_font";
constexpr float kBackdropHeight = 1.3f;  // of the window's height
constexpr int kCloseZ = 2;
constexpr int kPanelZ = 3;
constexpr int kStateZ = 1;
constexpr int kFontZ = 2;

// The mark and the text are found by key and may be null, since createButton deletes a child the
// button did not take. Hiding goes in the reverse order of showing.
void ShowButton(CCButtonClickCB* button, bool show) {
    if (!button) return;
    auto* state = dynamic_cast<CCMenuAnime*>(button->GetChild(kStateKey));
    auto* font = dynamic_cast<CCFontShadowEx*>(button->GetChild(kFontKey));
    if (show) {
        button->OnShow();
        if (state) state->OnShow();
        if (font) font->OnShow();
    } else {
        if (font) font->OnHide();
        if (state) state->OnHide();
        button->OnHide();
    }
}
}  // namespace

int ChooseAeroPopUp::s_iNewAreaID = 0;

ChooseAeroPopUp* ChooseAeroPopUp::create(CCGameLayer* layer, LoginManager* manager) {
    auto* box = new ChooseAeroPopUp();
    box->Init(layer, manager);
    return box;
}

// The close area is not a child of the panel, so it is deleted on its own. The button list only
// borrows its pointers, which end with the panel.
ChooseAeroPopUp::~ChooseAeroPopUp() {
    delete m_pClose;
    delete m_pPanel;  // and the buttons with their children
    delete m_pBackdrop;
}

CGameAreaTable* ChooseAeroPopUp::SortAreas(const CResTable& table, std::vector<CGameAreaTable*>& ordered) {
    const auto& rows = table.GetStrData();
    // The newest areas carry the highest NewServer value; the lists keep the table's key order.
    bool any = false;
    // The flag lets the first row set the value even when it is negative: rows of -3 and -1 give
    // -1, not 0. An empty table leaves 0.
    s_iNewAreaID = 0;
    for (const auto& kv : rows) {
        const auto* row = static_cast<const CGameAreaTable*>(kv.second);
        if (!any || row->m_nNewServer > s_iNewAreaID) s_iNewAreaID = row->m_nNewServer;
        any = true;
    }
    std::vector<CGameAreaTable*> oldRows;
    CGameAreaTable* saved = nullptr;
    ordered.clear();
    // Rows a, b, c and d with the values 1, 3, 2 and 3 come out as b, d, a, c. The saved area is
    // looked for in the same pass, whichever group it falls in.
    for (const auto& kv : rows) {
        auto* row = static_cast<CGameAreaTable*>(kv.second);
        (row->m_nNewServer == s_iNewAreaID ? ordered : oldRows).push_back(row);
        if (row->m_strID == LoginManager::s_strArea) {
            saved = row;
            engine::log("choosed area :%s", row->m_strID.c_str());
        }
    }
    ordered.insert(ordered.end(), oldRows.begin(), oldRows.end());

    // An area can be chosen only with an address to connect to: a saved area without one gives way to the
    // first new area that has one, then to the first old one.
    if (saved && LoginManager::HasAddress(*saved)) return saved;
    if (saved)
        engine::log("--ChooseAeroPopUp::SortAreas: the saved area %s has no valid address",
                    saved->m_strID.c_str());
    // The new rows stand first in the list, so this one scan covers both fallbacks.
    for (CGameAreaTable* row : ordered)
        if (LoginManager::HasAddress(*row)) return row;
    engine::log("--ChooseAeroPopUp::SortAreas: no game area has a valid address; nothing is chosen");
    return nullptr;
}

bool ChooseAeroPopUp::Init(CCGameLayer* layer, LoginManager* manager) {
    m_pManager = manager;
    std::vector<CGameAreaTable*> ordered;
    CGameAreaTable* chosen = SortAreas(CGameTable::s_gameTable.m_GameArea, ordered);
    // Without a manager the box is still built, but neither this choice nor a later tap is
    // reported.
    if (chosen && manager) manager->userChooseArea(chosen);

    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = CCMenuAnime::create(kPanelSheet, kBackdropFrame, layer, false);
    m_pBackdrop->SetPosition(win.width / 2, win.height / 2);
    // A picture without height keeps its scale, which avoids a division by zero. With a window 640
    // high and a picture 320 high the scale is 2.6.
    if (m_pBackdrop->GetHeight() > 0)
        m_pBackdrop->SetScale(kBackdropHeight * win.height / m_pBackdrop->GetHeight());
    m_pPanel = CCMenuAnime::create(kCoverSheet, kPanelFrame, layer, false);
    m_pPanel->SetLocalZOrder(kPanelZ);
    m_pPanel->SetPosition(win.width / 2, win.height / 2);
    // The close area is as large as the window and lies one z step below the panel.
    m_pClose = CCEmptyButtonCB::create(layer, win);
    m_pClose->SetPosition(win.width / 2, win.height / 2);
    m_pClose->SetLocalZOrder(kCloseZ);
    m_pClose->SetCallFuncO(this, &ChooseAeroPopUp::close_callBack);

    const float pw = m_pPanel->GetWidth(), ph = m_pPanel->GetHeight();
    int index = 0;
    for (CGameAreaTable* row : ordered) {
        CCButtonClickCB* button = createButton(layer, CGameTable::s_gameTable.FindLanguage(row->m_strName),
                                               row->m_nNewServer == s_iNewAreaID);
        button->setUserData(row);
        // The index fills the rows from left to right, two buttons in each. Index 0 stands left in
        // the first row, and index 5 stands right in the third, 140 below the first.
        button->SetLocalPos((index % 2 == 0 ? -kColumnX : kColumnX) * pw,
                            kFirstRowY * ph - kRowStep * (index / 2));
        // A button the panel refuses is deleted without advancing the index, so the next area
        // takes its place and no gap remains.
        if (!m_pPanel->AddChildTransform(kButtonKeyPrefix + row->m_strID, button)) {
            delete button;
            continue;
        }
        m_vecButtons.push_back(button);
        ++index;
    }
    m_pPanel->SetPosition(win.width / 2, win.height / 2);  // the buttons take their places
    // The shown flag starts as true; this hides the parts just made and brings the flag in line
    // with them.
    OnMoveOut();
    return true;
}

// The caller owns the returned button until a parent takes it. The width of the text box counts
// bytes, not characters: a text of 12 bytes gets a box 264 wide.
CCButtonClickCB* ChooseAeroPopUp::createButton(CCGameLayer* layer, const std::string& text, bool isNew) {
    CCButtonClickCB* button = CCButtonClickCB::create(kCoverSheet, kButtonFrame, layer);
    CCMenuAnime* state = CCMenuAnime::create(kCoverSheet, isNew ? kNewFrame : kHotFrame, layer, false);
    state->SetLocalPos(kStateX * button->GetWidth(), 0);
    state->SetLocalZOrder(kStateZ);
    if (!button->AddChildTransform(kStateKey, state)) delete state;
    CCFontShadowEx* font = CCFontShadowEx::create(
        text, CCLanguageInfo::s_languageInfo.m_strFontName, kFontSize,
        engine::Size(kFontBoxPerByte * static_cast<float>(text.size()), kFontBoxHeight), layer);
    font->SetColor(engine::Color3B(255, 255, 255));
    font->SetHorizontalAlignment(static_cast<int>(engine::TextHAlignment::Center));
    font->SetVerticalAlignment(static_cast<int>(engine::TextVAlignment::Center));
    font->SetLocalZOrder(kFontZ);
    if (!button->AddChildTransform(kFontKey, font)) delete font;
    button->SetCallFuncO(this, &ChooseAeroPopUp::aero_callBack);
    return button;
}

void ChooseAeroPopUp::aero_callBack(CCButtonClickCB* button) {
    // The pointer leads into the game-area table itself, so the table's rows must outlive the
    // buttons.
    auto* row = static_cast<CGameAreaTable*>(button->getUserData());
    if (row && m_pManager) m_pManager->userChooseArea(row);
    OnMoveOut();
}

// Closing leaves the area chosen before as it is.
void ChooseAeroPopUp::close_callBack(CCEmptyButtonCB*) {
    OnMoveOut();
}

void ChooseAeroPopUp::OnMoveIn() {
    for (CCButtonClickCB* button : m_vecButtons) ShowButton(button, true);
    if (m_pPanel) m_pPanel->OnShow();
    if (m_pClose) m_pClose->OnShow();
    if (m_pBackdrop) m_pBackdrop->OnShow();
    m_bShow = true;
}

void ChooseAeroPopUp::OnMoveOut() {
    for (CCButtonClickCB* button : m_vecButtons) ShowButton(button, false);
    if (m_pPanel) m_pPanel->OnHide();
    if (m_pClose) m_pClose->OnHide();
    if (m_pBackdrop) m_pBackdrop->OnHide();
    m_bShow = false;
}
