/*
 * Shows the stored mails as rows in the manager's scrolling list and fetches them first when the
 * model's m_bNew flag is set. On entry the menu either sends the request or calls OnShow, which
 * rebuilds the rows from the model; the answer later replaces the stored mails and takes the same
 * path. This menu owns the rows while the list merely holds them, so the list must let go before
 * they are deleted. Rows must also be rebuilt before InitMenuList receives them.
 */
#include "menu/social/other/CCMailMenu.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/MailRecords.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelFriendLLT.h"

using popup_parts::Keep;

namespace {
constexpr int kParkedZOrder = -1900;
constexpr float kListOffsetX = 10;
constexpr float kSlide = 0.35f;
constexpr float kBackX = -0.4f, kBackY = 0.09f;  // of the title panel's size
constexpr float kTimeX = -0.38f, kTopY = 0.32f;  // of the row's size
constexpr float kFontSize = 22;
constexpr float kLabelWidth = 224;
const char kMarker[] = "%s";
const SStatusWarning kNoMail = {0, "MainPanelMailEmpty", "SpecializationWarning_0082"};

// The labels are switched along with the row by key. A child that is missing or of another type
// makes the cast null and is passed over.
void ShowRow(CCListButton* row, bool show) {
    show ? row->OnShow() : row->OnHide();
    if (auto* time = dynamic_cast<CCLabelFriendLLT*>(row->GetChild("Time")))
        show ? time->OnShow() : time->OnHide();
    for (const char* key : {"Title", "Msg"}) {
        if (auto* label = dynamic_cast<CCFontShadowEx*>(row->GetChild(key)))
            show ? label->OnShow() : label->OnHide();
    }
}
}  // namespace

CCMailMenu* CCMailMenu::create(MenuManger* manager) {
    auto* menu = new CCMailMenu();
    menu->Init(manager);
    return menu;
}

CCMailMenu::CCMailMenu() : m_warnings(this) {}

CCMailMenu::~CCMailMenu() {
    // With rows left, DelList goes through the manager to its list, so both must still be alive
    // here.
    DelList();
}

void CCMailMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCMenuAnime* titles = manager ? manager->GetTitlePanel() : nullptr;
    if (layer && titles) {
        m_pTopTitle = Keep(titles, "CCMailMenu_Title",
                           CCMenuTopTitle::create("GameReward", "TitleRewardMail.png", layer));
        m_pBackButton = Keep(titles, "CCMailMenu_Return",
                             CCMenuTopButton::create("GameReward", "MainButtonBack.png", layer));
        if (m_pBackButton) {
            m_pBackButton->OnInit(this, "PARTY");
            m_pBackButton->SetLocalPos(kBackX * titles->GetWidth(), kBackY * titles->GetHeight());
        }
    }
    // The X is taken once here; moving the list later does not change where the rows are placed.
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX() + kListOffsetX;
    OnHide();
}

void CCMailMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

// Cuts the text at the markers and puts the parameters in the gaps. "Hi %s, rank %s" gives "Hi ",
// ", rank " and an empty last piece, so "A" and "3" make "Hi A, rank 3". With "A" alone the result
// is "Hi A, rank " and a log line; a third parameter would be appended at the end.
std::string CCMailMenu::BuildBody(const std::string& text, const std::vector<std::string>& params) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, start)) {
        pieces.push_back(text.substr(start, at - start));
        // Steps over the two characters of the marker; the search goes on from there, so markers
        // inside parameters are never expanded.
        start = at + 2;
    }
    pieces.push_back(text.substr(start));
    // Without parameters the body is empty, whatever the text holds.
    if (params.empty()) return std::string();
    std::string body = pieces[0];
    for (size_t i = 0; i < params.size(); ++i) {
        body += params[i];
        if (i + 1 < pieces.size()) body += pieces[i + 1];
    }
    if (params.size() + 1 < pieces.size())
        engine::log("---CCMailMenu: %zu markers but %zu parameters", pieces.size() - 1, params.size());
    else if (params.size() + 1 > pieces.size())
        engine::log("---CCMailMenu: %zu parameters beyond the markers appended",
                    params.size() + 1 - pieces.size());
    return body;
}

void CCMailMenu::ParseMailInfo(std::string& title, std::string& body, const SUserFontMailInfo& mail) {
    const CGameTable& table = CGameTable::s_gameTable;
    title = table.FindLanguage(mail.m_strTitle);
    body = BuildBody(table.FindLanguage(mail.m_strText), mail.m_vecParam);
    // The body goes in as an argument, since a percent sign in it would be taken for a format if
    // it were the first one.
    if (!body.empty()) engine::log("%s", body.c_str());
}

void CCMailMenu::SendGetMailInfo() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdMailList);
    PutByte(*packet, 1);
    // The flag is raised only if the packet went out, so a failed send does not leave the menu
    // waiting.
    m_bAwaiting = SendWithRefresh(packet, kRefreshMask, "PARTY") == ESendResult::kSent;
}

void CCMailMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdMailList) RecvGetMailInfo(packet);
}

void CCMailMenu::RecvGetMailInfo(SocketPacket* packet) {
    m_bAwaiting = false;
    // The scrolling list may hold the old rows: it lets go of them before they are rebuilt.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    // Read aside first: an answer that runs short leaves the stored mails as they were.
    SUserMailInfo fresh;
    AnswerReader in(*packet, "CCMailMenu::RecvGetMailInfo");
    // On failure m_bNew keeps its value, so if it was set, the next entry asks for the mails
    // again.
    if (!in.Record(fresh)) {
        engine::log("---CCMailMenu::RecvGetMailInfo: the mail list runs past the answer; kept the old one");
        m_warnings.ShowError();
        return;
    }
    SUserMailInfo& mail = GameInfo::s_gameInfo.m_userInfo.m_mailInfo;
    mail.m_vecMail = std::move(fresh.m_vecMail);
    // With the flag cleared, later entries show the stored mails without a request.
    mail.m_bNew = 0;
    if (m_pMenuManger && m_pMenuManger->GetCurMenuId() != kMenuId)
        return;  // left meanwhile: next entry shows it
    // OnShow deletes and rebuilds the rows, so the list is filled after it; the other order would
    // leave the list with deleted pointers.
    OnShow();
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

// Appends one row per stored mail, in the model's order, to m_vecListButton. Call DelList first,
// or the earlier rows stay and the mails appear twice.
void CCMailMenu::CreateList() {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!layer) return;
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    for (const SUserFontMailInfo& mail : GameInfo::s_gameInfo.m_userInfo.m_mailInfo.m_vecMail) {
        CCPaperStageButton* row =
            CCPaperStageButton::create("MainFragment", "RewardPanelTypeMail.png", layer);
        // A row that cannot be made is skipped, so there may be fewer rows than mails; do not use
        // a row's index as a mail index.
        if (!row) continue;
        row->SetManager(m_pMenuManger);
        row->SetChange(false);
        row->SetZOrder(kParkedZOrder);
        const float w = row->GetWidth(), h = row->GetHeight();
        SLabelAtlasInfo info;
        info.strMapFile = "FriendTimeNum";
        info.itemWidth = 16;
        info.itemHeight = 20;
        info.startChar = CCLanguageInfo::s_languageInfo.m_nLanguage == 1 ? 42 : 43;
        if (CCLabelFriendLLT* time = Keep(row, "Time", CCLabelFriendLLT::create(info, layer))) {
            time->SetLocalPos(kTimeX * w, kTopY * h);
            time->SetSecond(static_cast<long>(mail.m_unTime));
        }
        std::string title, body;
        ParseMailInfo(title, body, mail);
        const engine::Size box(kLabelWidth, h);
        if (CCFontShadowEx* label =
                Keep(row, "Title", CCFontShadowEx::create(title, font, kFontSize, box, layer))) {
            label->SetHorizontalAlignment(CCFontEx::kAlignCentre);
            label->SetLocalPos(0, kTopY * h);
        }
        if (CCFontShadowEx* label =
                Keep(row, "Msg", CCFontShadowEx::create(body, font, kFontSize, box, layer))) {
            label->SetHorizontalAlignment(CCFontEx::kAlignCentre);
        }
        // From here the row belongs to this menu until DelList deletes it.
        m_vecListButton.push_back(row);
    }
}

void CCMailMenu::ShowList() {
    for (CCListButton* row : m_vecListButton) ShowRow(row, true);
}

void CCMailMenu::HideList() {
    for (CCListButton* row : m_vecListButton) ShowRow(row, false);
}

// Deletes the rows after making sure that the manager's list holds none of them.
void CCMailMenu::DelList() {
    if (m_vecListButton.empty()) return;
    CCMenuButtonList* list = m_pMenuManger ? m_pMenuManger->GetMenuList() : nullptr;
    if (list) {
        const std::vector<CCListButton*>& held = list->GetRows();
        for (CCListButton* row : m_vecListButton) {
            // The list is cleared only if it holds one of these rows, since it may be filled with
            // another menu's. One match is enough, as the call empties the list as a whole.
            if (std::find(held.begin(), held.end(), row) != held.end()) {
                list->RemoveOldButton();
                break;
            }
        }
    }
    for (CCListButton* row : m_vecListButton) delete row;
    m_vecListButton.clear();
}

void CCMailMenu::OnShow() {
    if (m_pBackButton) m_pBackButton->OnShow();
    if (m_pTopTitle) m_pTopTitle->OnShow();
    if (GameInfo::s_gameInfo.m_userInfo.m_mailInfo.m_vecMail.empty()) {
        // Rows of mails that are gone from the model must not remain behind the message.
        DelList();
        m_warnings.Show(kNoMail);
        return;
    }
    DelList();
    CreateList();
    ShowList();
}

void CCMailMenu::OnHide() {
    HideList();
    if (m_pTopTitle) m_pTopTitle->OnHide();
    if (m_pBackButton) m_pBackButton->OnHide();
}

void CCMailMenu::OnMoveIn() {
    // With new mail waiting, the title and back button stay hidden until the answer calls OnShow.
    if (GameInfo::s_gameInfo.m_userInfo.m_mailInfo.m_bNew)
        SendGetMailInfo();
    else
        OnShow();
    // Must follow OnShow, which replaces the rows. After a request it passes on the rows at hand,
    // and the answer fills the list again.
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        titles->OnShow();
        titles->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

// The rows are hidden but kept; the next OnShow or the destructor deletes them.
void CCMailMenu::OnMoveOut() {
    OnHide();
    m_warnings.Close();
    if (CCMenuAnime* titles = m_pMenuManger ? m_pMenuManger->GetTitlePanel() : nullptr) {
        // The title panel belongs to the manager, so its slide is stopped before hiding and does
        // not run on after this menu is left.
        titles->StopMoveInAction();
        titles->OnHide();
    }
}

void CCMailMenu::OnEnded(void* sender, std::string) {
    // Noted before the box handles the press, as closing it may drop the title. Only the
    // empty-mailbox message leads back to "PARTY"; after an error message the menu stays.
    const bool noMail = m_warnings.IsOpen() && m_warnings.GetTitleKey() == kNoMail.title;
    if (!m_warnings.OnEnded(sender)) return;
    if (noMail) ChangeToMenu("PARTY");
}
