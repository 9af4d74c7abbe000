/*
 * Builds the duel menu's widgets once and hides them, then reveals them when the server has
 * answered the ranking request. OnMoveIn sends that request, OnRecvPacket passes the answer to
 * RecvGetPvpRank, and a complete answer stores the count, feeds the rank board and calls
 * onMoveInTwo. m_bMoveIn ties these steps together: OnMoveOut clears it, so a complete answer
 * arriving later does not reveal the screen. The rows come from the menu table and live as long as
 * the menu; showing and leaving just add them to the manager's list and take them off again.
 */
#include "pvp/menus/CCDuelMenu.h"

#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMenuTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGameRankHeroBattle.h"
#include "menu/social/CGamePopupPanel.h"
#include "model/SBaseBufInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const char kSheet[] = "MainDuel";
const char kPartyId[] = "PARTY";
constexpr uint8_t kStatusOk = 1;
constexpr float kBarSlideSeconds = 0.35f;
constexpr int kRowZOrder = -1900;
constexpr float kRowFontSize = 32;
const engine::Color3B kRowColour(202, 156, 102);
const engine::Color3B kRowShadow(58, 18, 11);
// Comes to 12 + 16 + 2 = 30 bytes. Text in the strings makes a record longer, so this is a lower
// bound, not a fixed size.
constexpr uint32_t kRankRecordMinBytes = 3 * 4 + 4 * 4 + 2;  // three empty strings, four u32, two bytes

// Accepts null, so callers can pass a widget that was never created or the result of a failed
// dynamic_cast. The label lookups in onMoveInTwo and OnMoveOut rely on this.
template <class T>
void Show(T* widget, bool shown) {
    if (!widget) return;
    if (shown)
        widget->OnShow();
    else
        widget->OnHide();
}
}  // namespace

CCDuelMenu* CCDuelMenu::create(MenuManger* manager) {
    auto* menu = new CCDuelMenu();
    menu->InitMenu(manager);
    return menu;
}

CCDuelMenu::~CCDuelMenu() {
    // The base destructor runs after this body, so the inherited list must not still point at
    // deleted rows.
    m_vecListButton.clear();  // the rows below are the list rows
    for (CCPaperStageButton* row : m_vecRow) delete row;
    delete m_pRankBoard;
    delete m_pRules;
    delete m_pLook;
    delete m_pInfoPanel;  // with the count label
    m_pTitle = nullptr;   // the top title goes below, not through the base
    delete m_pTopTitle;
}

void CCDuelMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* list = manager ? manager->GetLayer(EPRIORITY_UI_500) : nullptr;
    // Without both layers nothing is built: the widget pointers stay null and m_vecRow stays
    // empty, which is why the other methods test them before use.
    if (!shell || !list) return;
    if (manager->GetMenuList()) m_fListX = manager->GetMenuList()->GetPositionX();

    CCTransform* area = manager->GetMenuBack();
    m_pInfoPanel = CCMenuAnime::create(kSheet, "DuelGeneralInfoPanel.png", shell, false);
    if (m_pInfoPanel) {
        const float areaH = area ? area->GetHeight() : 0;
        if (area) {
            m_pInfoPanel->SetPosition(area->GetRenderPositionX(), area->GetRenderPositionY());
            area->AddChildTransform("DuelMenu_Info", m_pInfoPanel);
        }
        // Measured from the middle of the area towards its lower edge: an area 600 high and a
        // panel 200 high give -300 + 82 = -218. With no area the first term is 0.
        m_pInfoPanel->SetLocalPos(0, -0.5f * areaH + 0.41f * m_pInfoPanel->GetHeight());
        m_pInfoPanel->SetLocalZOrder(1);
        SLabelAtlasInfo info;
        info.strMapFile = "GeneralsCardLvNum";
        info.itemWidth = 24;
        info.itemHeight = 50;
        info.startChar = '0';
        m_pCount = CCLabelAtlasNumber::create(info, shell, 3, false);
        if (m_pCount) {
            m_pCount->SetOtherFirst("");
            m_pCount->SetLocalPos(0.08f * m_pInfoPanel->GetWidth(), -0.07f * m_pInfoPanel->GetHeight());
            m_pInfoPanel->AddChildTransform("DuelMenu_Info_Times", m_pCount);
        }
        AddChild("DuelMenu_Info", m_pInfoPanel);
    }
    m_pLook = CCMenuOnEndedButton::create(kSheet, "DuelRankWordButton.png", shell);
    if (m_pLook) {
        m_pLook->OnInit(this, "");
        const engine::Size size = area ? area->GetOrginalSize() : engine::Size();
        const float x = area ? area->GetRenderPositionX() : 0, y = area ? area->GetRenderPositionY() : 0;
        // Fractions of the area's size are added to its position: an area at (500, 300) sized 1000
        // by 400 puts the button at (900, 520).
        m_pLook->SetPosition(x + 0.4f * size.width, y + 0.55f * size.height);
        m_pLook->SetLocalZOrder(1);
        AddChild("CCDuelMenu_Look", m_pLook);
    }
    m_pRules = CGamePopupPanel::create(kSheet, "DuelRankWordPanel.png", manager->GetLayer(EPRIORITY_UI_10));
    m_pRankBoard = CCGameRankHeroBattle::create(this);
    m_pTopTitle = CCMenuTopTitle::create(kSheet, "TitleDuel.png", shell);
    if (m_pTopTitle) {
        CCMenuAnime* bar = manager->GetTitlePanel();
        m_pTopTitle->OnInit(bar ? bar->GetPositionY() : 0);
        if (bar) {
            // Centred in the window while the bar stands at its home place.
            m_pTopTitle->SetLocalPos(m_pTopTitle->GetPositionX() - manager->GetTitlePanelX(), 0);
            bar->AddChildTransform("Duel_Title", m_pTopTitle);
        }
        AddChild("Duel_Title", m_pTopTitle);
    }
    CreateRows(list);
    // Doubles as the initial hide, so it has to follow CreateRows to reach the rows and their
    // labels. m_vecListButton is still empty here, so the manager's list is left alone.
    OnMoveOut();
}

// Makes one row for each usable table entry, in the order the table yields them. Entries of
// another type and rows that fail to build are passed over, so m_vecRow holds no null and later
// loops use its rows unchecked.
void CCDuelMenu::CreateRows(CCGameLayer* list) {
    const CGameTable& tables = CGameTable::s_gameTable;
    if (tables.m_MenuDuel.GetStrData().empty())
        engine::log("--CCDuelMenu: \"MenuDuel\" has no rows; the menu lists nothing");
    for (const auto& entry : tables.m_MenuDuel.GetStrData()) {
        const auto* row = dynamic_cast<const CMenuTable*>(entry.second);
        if (!row) continue;
        CCPaperStageButton* button = CCPaperStageButton::create("MainOther", "FrameOtherPaper.png", list);
        if (!button) continue;
        // Parked at the hide offset until onMoveInTwo hands the rows to the manager's list.
        button->SetPosition(0, CCTransform::kHideOffset);
        button->SetZOrder(kRowZOrder);
        button->SetManager(m_pMenuManger);
        button->SetOwnerId(kMenuId);
        // OnSelect compares this id with kRankTarget to decide whether the row opens the rank
        // board.
        button->SetTargetId(row->m_strChangeMenuId);
        button->SetChange(true);
        CCFontShadowEx* word = CCFontShadowEx::create(
            tables.FindLanguage(row->m_strResources), CCLanguageInfo::s_languageInfo.m_strFontName,
            kRowFontSize, engine::Size(button->GetWidth(), button->GetHeight()), list);
        if (word) {
            word->SetHorizontalAlignment(CCFontEx::kAlignCentre);
            word->SetVerticalAlignment(CCFontEx::kAlignCentre);
            word->SetColor(kRowColour);
            word->SetShadow(kRowShadow, 0, 1);
            button->AddChildTransform("Word", word);
        }
        m_vecRow.push_back(button);
    }
}

void CCDuelMenu::FixedUpdate() {
    if (m_pRankBoard) m_pRankBoard->FixedUpdate();
    m_warnings.FixedUpdate();
}

// Shows nothing by itself. The flag is set before the request goes out, because RecvGetPvpRank
// checks it when the answer comes.
void CCDuelMenu::OnMoveIn() {
    m_bMoveIn = true;
    SendGetPvpRank();
}

void CCDuelMenu::SendGetPvpRank() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdGetPvpRank);
    PutByte(*p, 1);
    SendPacket(p, true);
}

void CCDuelMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdGetPvpRank) RecvGetPvpRank(packet);
}

// Reads everything into locals first and stores it once the reader has come through all records
// intact, so a short answer leaves the old count and board as they were. The order of reads is the
// wire order: status, a u32, the count byte, then the records.
void CCDuelMenu::RecvGetPvpRank(SocketPacket* packet) {
    AnswerReader in(*packet, "CCDuelMenu::RecvGetPvpRank");
    const uint8_t status = in.Status();
    // Tested ahead of the general failure because it has its own box, whose OK button leads to the
    // party menu in OnEnded.
    if (status == CCMenuWarnings::kStatusLocked) {
        m_warnings.Show(CCMenuWarnings::kLocked);
        return;
    }
    if (!in || status != kStatusOk) {
        engine::log("--CCDuelMenu::RecvGetPvpRank: status %d", status);
        return;
    }
    // This value is not used; it is read to bring the reader to the byte that follows.
    uint32_t skipped = 0;
    uint8_t left = 0;
    in >> skipped >> left;
    std::vector<SPvpRankShowInfo> records(in.Count(kRankRecordMinBytes));
    for (SPvpRankShowInfo& r : records) in.Record(r);
    if (!in) {
        engine::log("--CCDuelMenu::RecvGetPvpRank: the ranking is cut short; nothing changes");
        m_warnings.ShowError();
        return;
    }
    // Has to be stored before onMoveInTwo, whose UpdateInfo call puts it on the label. It arrives
    // as one byte, so it ranges from 0 to 255.
    m_nDuelCount = left;
    if (m_pRankBoard) m_pRankBoard->updateInfoPvp(records);
    // A late answer, after the menu was left, only stores what it brings.
    if (m_bMoveIn) onMoveInTwo();
}

void CCDuelMenu::onMoveInTwo() {
    Show(m_pTopTitle, true);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* bar = m_pMenuManger->GetTitlePanel();
        bar->OnShow();
        bar->OnButtonElasticMoveInX(kBarSlideSeconds, m_pMenuManger->GetTitlePanelX(), 1);
    }
    m_strMenuId = kMenuId;
    UpdateInfo();
    Show(m_pInfoPanel, true);
    Show(m_pCount, true);
    Show(m_pLook, true);
    // A second answer can arrive while the menu is already open. Without this clear, five rows
    // would be listed as ten.
    m_vecListButton.clear();
    for (CCPaperStageButton* row : m_vecRow) {
        row->OnShow();
        Show(dynamic_cast<CCFontShadowEx*>(row->GetChild("Word")), true);
        m_vecListButton.push_back(row);
    }
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCDuelMenu::UpdateInfo() {
    if (m_pCount) m_pCount->SetValue(m_nDuelCount);
}

void CCDuelMenu::OnSelect(void* sender) {
    for (CCPaperStageButton* row : m_vecRow) {
        if (row != sender) continue;
        // The row then asks the manager for its target, which names no menu: the board opens over this one.
        if (row->GetTargetId() == kRankTarget && m_pRankBoard) m_pRankBoard->OnMoveIn();
        return;
    }
}

// Tries the menu's own buttons and boxes in turn and leaves the remaining presses to the base
// class. The explicit sender test in the first check keeps a null sender from matching a null OK
// button and closing the board.
void CCDuelMenu::OnEnded(void* sender, std::string targetId) {
    if (m_pRankBoard && sender && sender == m_pRankBoard->GetOkButton()) {
        m_pRankBoard->OnMoveOut();
        return;
    }
    if (m_pLook && sender == m_pLook) {
        if (m_pRules) m_pRules->OnMoveIn();
        return;
    }
    if (m_warnings.IsOk(sender)) {
        // Read before the warnings handle the press, so the decision below does not depend on what
        // the box holds afterwards.
        const bool locked = m_warnings.GetTitleKey() == CCMenuWarnings::kLocked.title;
        m_warnings.OnEnded(sender);
        if (locked) ChangeToMenu(kPartyId);
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    CCGameMenu::OnEnded(sender, targetId);
}

void CCDuelMenu::OnMoveOut() {
    // Cleared first, so that from here on a ranking answer is stored without opening the screen.
    m_bMoveIn = false;
    Show(m_pTopTitle, false);
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
    Show(m_pInfoPanel, false);
    Show(m_pLook, false);
    Show(m_pCount, false);
    for (CCPaperStageButton* row : m_vecRow) {
        Show(dynamic_cast<CCFontShadowEx*>(row->GetChild("Word")), false);
        row->OnHide();
    }
    // A filled list means onMoveInTwo has given rows to the manager. The test must come before the
    // clear below, or those rows would stay in the manager's list.
    if (!m_vecListButton.empty() && m_pMenuManger && m_pMenuManger->GetMenuList())
        m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    if (m_pRankBoard && m_pRankBoard->IsShow()) m_pRankBoard->OnMoveOut();
    m_warnings.Close();
}
