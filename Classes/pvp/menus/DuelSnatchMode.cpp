/*
 * Lets the player pick a duel opponent and starts the fight. Entering the menu requests opponents;
 * the answer is sorted by rank and turned into freshly built rows, and a press on a row's duel
 * button sends the fight request. A complete fight answer is stored in the shared user info before
 * the scene changes to the replay. Row i shows record i from filling through to selection, so both
 * vectors must keep the same order. Refusals pass through ShowFailure into a box with one or two
 * buttons, and m_nWarnKind remembers what OK means on the two-button one.
 */
#include "pvp/menus/DuelSnatchMode.h"

#include <algorithm>
#include <climits>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "pvp/menus/CCDuelMenu.h"
#include "pvp/menus/DuelAnswers.h"
#include "ui/CCGameLayer.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
const char kDuelId[] = "DUEL";
const char kPartyId[] = "PARTY";
const char kRmbShopId[] = "RMB_SHOP";
const char kDuelButton[] = "SnatchMode_Duel";
constexpr uint8_t kStatusOk = 1;
constexpr uint8_t kStatusRankClosed = 2;
constexpr uint8_t kStatusDuelTimes = 3;
constexpr uint8_t kStatusTargetSafe = 4;
constexpr uint8_t kStatusNoRmb = 5;
constexpr float kBarSlideSeconds = 0.35f;
constexpr float kListOffsetX = 16;
constexpr int kRowZOrder = -1900;
constexpr int kDuelButtonZ = 10;
constexpr float kRowSpacing = 0.85f;  // rows stand this much of their picture height apart
constexpr float kNameFontSize = 22;
constexpr int kListSide = 7;
constexpr uint32_t kRankRecordMinBytes = 3 * 4 + 4 * 4 + 2;  // three empty strings, four u32, two bytes

// Returns null when the label cannot be created, and the callers then leave that part off the row.
// The start character is the one the map's first picture stands for.
CCLabelAtlasNumber* MakeNumber(const char* map, uint32_t width, uint32_t height, uint32_t startChar,
                               int digits, const char* prefix, CCGameLayer* layer) {
    SLabelAtlasInfo info;
    info.strMapFile = map;
    info.itemWidth = width;
    info.itemHeight = height;
    info.startChar = startChar;
    CCLabelAtlasNumber* n = CCLabelAtlasNumber::create(info, layer, digits, false);
    if (n) n->SetOtherFirst(prefix);
    return n;
}
}  // namespace

DuelSnatchMode* DuelSnatchMode::create(MenuManger* manager) {
    auto* menu = new DuelSnatchMode();
    menu->InitWith(manager);
    return menu;
}

DuelSnatchMode::~DuelSnatchMode() {
    // Goes through m_pMenuManger when there are rows, so the manager must still be alive when a
    // menu with rows is destroyed.
    DelList();
    m_pTitle = nullptr;  // the top title goes below, not through the base
    delete m_pTopTitle;
    delete m_pBack;
}

// Builds just the title and the back button; the rows wait for the server's answer. Without the
// shell layer both pointers stay null, and OnShow and OnMoveOut check for that.
void DuelSnatchMode::InitWith(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!shell) return;
    if (manager->GetMenuList()) m_fListX = manager->GetMenuList()->GetPositionX() + kListOffsetX;
    CCMenuAnime* bar = manager->GetTitlePanel();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pTopTitle = CCMenuTopTitle::create("", "TitleDuel.png", shell);
    if (m_pTopTitle) {
        // With no bar to align to, the title stands at nine tenths of the window height, for
        // example 576 in a window 640 high.
        m_pTopTitle->OnInit(bar ? bar->GetPositionY() : win.height * 0.9f);
        if (bar) {
            // Measured from the bar's home x, not its current one, so a bar in mid-slide does not
            // shift the title: a title at 480 with the home at 400 gets a local x of 80.
            m_pTopTitle->SetLocalPos(m_pTopTitle->GetPositionX() - manager->GetTitlePanelX(), 0);
            bar->AddChildTransform("DuelSnatchMode_Title", m_pTopTitle);
        }
        m_pTopTitle->SetLocalZOrder(1);
        AddChild("DuelSnatchMode_Title", m_pTopTitle);
        m_pTopTitle->OnHide();
    }
    m_pBack = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell);
    if (m_pBack) {
        m_pBack->OnInit(this, kDuelId);
        if (bar) {
            // As a child of the bar the button takes local coordinates scaled by the bar's size: a
            // bar 900 by 100 gives (-360, 9). The branch without a bar uses window coordinates
            // instead.
            m_pBack->SetLocalPos(bar->GetWidth() * -0.4f, bar->GetHeight() * 0.09f);
            bar->AddChildTransform("DuelSnatchMode_Ret", m_pBack);
        } else {
            m_pBack->SetPosition(win.width * 0.1f, win.height * 0.9f);
        }
        AddChild("DuelSnatchMode_Ret", m_pBack);
        m_pBack->OnHide();
    }
}

void DuelSnatchMode::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void DuelSnatchMode::OnMoveIn() {
    // Each visit starts without a purchase; the flag becomes 1 when the player accepts the box
    // that offers a duel.
    m_byBuy = 0;
    SendDuelSearch();
}

void DuelSnatchMode::SendDuelSearch() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdDuelSearch);
    PutByte(*p, 1);
    SendWithRepeat(p, &DuelSnatchMode::BackToMenuDuel);
}

// Handed to SendWithRepeat by SendDuelSearch. It clears the manager's list before leaving, whether
// or not this menu has put rows there yet.
void DuelSnatchMode::BackToMenuDuel() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    ChangeToMenu(kDuelId);
}

void DuelSnatchMode::OnRecvPacket(SocketPacket* packet) {
    if (!packet) return;
    if (packet->GetCommand() == kCmdDuelSearch) {
        RecvDuelSearch(packet);
    } else if (packet->GetCommand() == kCmdDuel) {
        RecvDuel(packet);
    }
}

// The kind is what OnEnded later switches on, so each two-button box has to pass the one that
// matches its question.
void DuelSnatchMode::ShowTwoButtons(const SStatusWarning& warning, int kind) {
    m_nWarnKind = kind;
    m_warnings.Show(warning, true);
}

// Leaves m_nWarnKind alone, because OnEnded decides a one-button OK by the box's title and not by
// the kind.
void DuelSnatchMode::ShowOneButton(const SStatusWarning& warning) {
    m_warnings.Show(warning, false);
}

// The first rule with a matching status wins. Its kind either asks for a plain one-button box or
// is itself the action to remember for OK. If no rule matches, the locked status gets its own box
// and anything else gets the caller's fallback, with the remembered action cleared.
void DuelSnatchMode::ShowFailure(uint8_t status, std::initializer_list<SFailureBox> rules,
                                 const SStatusWarning& other) {
    for (const SFailureBox& rule : rules) {
        if (rule.status != status) continue;
        if (rule.kind == kOneButton) {
            ShowOneButton(rule.box);
        } else {
            ShowTwoButtons(rule.box, rule.kind);
        }
        return;
    }
    m_nWarnKind = kWarnNone;
    ShowOneButton(status == CCMenuWarnings::kStatusLocked ? CCMenuWarnings::kLocked : other);
}

void DuelSnatchMode::RecvDuelSearch(SocketPacket* packet) {
    AnswerReader in(*packet, "DuelSnatchMode::RecvDuelSearch");
    const uint8_t status = in.Status();
    if (status != kStatusOk) {
        // Status 3 here offers to buy a duel, while in RecvDuel the same status just reports that
        // none is left. The rules are therefore given per request and not shared.
        ShowFailure(
            status,
            {{kStatusRankClosed, kRankClosed, kWarnRankClosed}, {kStatusDuelTimes, kDuelTimes, kWarnBuyDuel}},
            kDuelTimes);
        return;
    }
    // Filled apart from m_vecRecord, so an answer that breaks off leaves the current opponents and
    // their rows in place.
    std::vector<SPvpRankShowInfo> records(in.Count(kRankRecordMinBytes));
    for (SPvpRankShowInfo& r : records) in.Record(r);
    if (!in) {
        engine::log("--DuelSnatchMode::RecvDuelSearch: the opponents are cut short; nothing changes");
        m_warnings.ShowError();
        return;
    }
    m_vecRecord = std::move(records);
    // Has to come before UpdateInfo, which builds and fills the rows in the order of the records.
    SortByRank(m_vecRecord);
    UpdateInfo();
}

// Lowest rank number first. The sort is stable, so equal ranks keep the order in which the server
// sent them: 7, 3, 7 becomes 3, then the first 7, then the second.
void DuelSnatchMode::SortByRank(std::vector<SPvpRankShowInfo>& records) {
    std::stable_sort(
        records.begin(), records.end(),
        [](const SPvpRankShowInfo& a, const SPvpRankShowInfo& b) { return a.m_unRank < b.m_unRank; });
}

// Takes the rows down in order of dependence: the manager's list, this menu's list, the rows, then
// the generals. With no rows the manager's list is not touched, since it may hold another menu's
// buttons.
void DuelSnatchMode::DelList() {
    // The manager's list lets go of the rows before they go.
    if (!m_vecRow.empty() && m_pMenuManger && m_pMenuManger->GetMenuList())
        m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();  // the rows below are the list rows
    for (CCPaperStageButton* row : m_vecRow) delete row;
    m_vecRow.clear();
    m_vecPortrait.clear();  // after the portraits that showed them
}

// Makes a row with empty parts. FillRow and OnSelect find those parts by the names given here, so
// a name changed in one place must change in the others. A part that cannot be created is left out
// without giving up the row.
CCPaperStageButton* DuelSnatchMode::CreateRow(CCGameLayer* list) {
    CCPaperStageButton* row = CCPaperStageButton::create("MainFragment", "FragmentPaperName.png", list);
    if (!row) return nullptr;
    row->SetPosition(0, CCTransform::kHideOffset);
    row->SetZOrder(kRowZOrder);
    row->SetManager(m_pMenuManger);
    row->SetOwnerId(kMenuId);
    row->SetChange(false);
    const float w = row->GetWidth(), h = row->GetHeight();
    if (CCGeneralHeadButton* head = CCGeneralHeadButton::create(list, CCGeneralHeadButton::kHeadPortrait)) {
        head->SetLocalPos(-0.3f * w - head->GetWidth() * 0.5f, -0.065f * w + head->GetHeight() * 0.5f);
        row->AddChildTransform("SnatchMode_HeadButton", head);
    }
    if (CCFontShadowEx* name =
            CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, kNameFontSize,
                                   engine::Size(0.8f * w, h * 0.3f), list)) {
        name->SetHorizontalAlignment(CCFontEx::kAlignCentre);
        name->SetLocalPos(-0.1f * w, 0.09f * h);
        row->AddChildTransform("SnatchMode_PlayerName", name);
    }
    // In ASCII the characters '-', '.' and '/' stand directly before '0', so this map has three
    // pictures ahead of its digits, and the prefix uses exactly those three.
    if (CCLabelAtlasNumber* power = MakeNumber("BattlePowerNum", 20, 22, '-', 6, "-./", list)) {
        power->SetLocalPos(-0.04f * w, -0.13f * h);
        row->AddChildTransform("SnatchMode_PlayerBattle", power);
    }
    // This map begins one character later, at '.', so just two pictures come before the digits.
    if (CCLabelAtlasNumber* rank = MakeNumber("PvpRankNumber", 24, 30, '.', 5, "./", list)) {
        rank->SetLocalPos(-0.28f * w, -0.13f * h);
        row->AddChildTransform("Rank", rank);
    }
    if (CCMenuOnSelectButton* duel = CCMenuOnSelectButton::create("MainDuel", "DuelPanelButton.png", list)) {
        // Naming this menu as the receiver brings the press to OnSelect, which recognises the row
        // by this button.
        duel->OnInit(this, "");
        duel->SetLocalPos(0.303f * w, 0.028f * h);
        duel->SetLocalZOrder(kDuelButtonZ);
        row->AddChildTransform(kDuelButton, duel);
    }
    // The offsets above come from the full picture size read earlier; just the list spacing
    // shrinks, so a picture 200 high takes up 170.
    row->SetHeight(h * kRowSpacing);
    return row;
}

void DuelSnatchMode::CreateList() {
    CCGameLayer* list = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!list) return;
    for (size_t i = 0; i < m_vecRecord.size(); ++i) {
        // A row that fails to build is skipped, so there can be fewer rows than records. That is
        // why the loops over both stop at the shorter one.
        if (CCPaperStageButton* row = CreateRow(list)) m_vecRow.push_back(row);
    }
}

void DuelSnatchMode::FillRow(CCPaperStageButton* row, const SPvpRankShowInfo& record) {
    if (auto* head = dynamic_cast<CCGeneralHeadButton*>(row->GetChild("SnatchMode_HeadButton"))) {
        // The leading general at its level without bonuses; an id missing from the tables shows no portrait.
        std::unique_ptr<SUserGeneralInfo> general(
            GameInfo::TestCreateGeneralInfo(std::to_string(record.m_unGeneralId), false));
        if (general) {
            general->m_nLevel = record.m_byGeneralLevel;
            general->m_fHpPlus = 0;
            general->m_fAttackPlus = 0;
            GameInfo::GeneralAttribute(general.get());
            // The head gets a plain pointer, so the general must outlive it. Moving the unique_ptr
            // into m_vecPortrait keeps the object at the same address, and DelList frees it after
            // the row.
            head->SetHeadInfo(general.get());
            m_vecPortrait.push_back(std::move(general));
        }
        head->OnShow();
    }
    if (auto* name = dynamic_cast<CCFontShadowEx*>(row->GetChild("SnatchMode_PlayerName"))) {
        name->SetString(record.m_strName);
        name->OnShow();
    }
    if (auto* power = dynamic_cast<CCLabelAtlasNumber*>(row->GetChild("SnatchMode_PlayerBattle"))) {
        // Values above INT_MAX are capped before the cast: 3,000,000,000 is shown as 2,147,483,647
        // instead of turning negative.
        power->SetValue(static_cast<int>(std::min<unsigned int>(record.m_unPower, INT_MAX)));
        power->OnShow();
    }
    if (auto* rank = dynamic_cast<CCLabelAtlasNumber*>(row->GetChild("Rank"))) {
        rank->SetValue(static_cast<int>(std::min<unsigned int>(record.m_unRank, INT_MAX)));
        rank->OnShow();
    }
    if (auto* duel = dynamic_cast<CCMenuAnime*>(row->GetChild(kDuelButton))) {
        duel->ChangeSpriteFrame("MainFragment", "DuelPanelButton.png");
        duel->OnShow();
    }
    row->OnShow();
}

// Rebuilds the whole list instead of updating rows in place. DelList must run first, or new rows
// would be appended behind the old ones and the indexes would no longer match the records.
void DuelSnatchMode::UpdateInfo() {
    DelList();
    CreateList();
    for (size_t i = 0; i < m_vecRow.size() && i < m_vecRecord.size(); ++i) {
        FillRow(m_vecRow[i], m_vecRecord[i]);
        m_vecListButton.push_back(m_vecRow[i]);
    }
    // Called for an empty list too, so that the manager is also given the result when there are no
    // opponents.
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, true, kListSide);
    OnShow();
}

void DuelSnatchMode::OnShow() {
    // An empty list brings up a box, but the title, the bar and the back button still appear, so
    // the player has a way out.
    if (m_vecRecord.empty()) ShowOneButton(kNoOpponent);
    if (m_pTopTitle) m_pTopTitle->OnShow();
    if (m_pBack) m_pBack->OnShow();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* bar = m_pMenuManger->GetTitlePanel();
        bar->OnShow();
        bar->OnButtonElasticMoveInX(kBarSlideSeconds, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void DuelSnatchMode::OnSelect(void* sender) {
    if (!sender) return;
    for (size_t i = 0; i < m_vecRow.size() && i < m_vecRecord.size(); ++i) {
        if (m_vecRow[i]->GetChild(kDuelButton) != sender) continue;
        // Kept before the count is checked, because a refusal opens the buy box and its OK calls
        // SendDuel later, when the pressed row is no longer known.
        m_strTarget = m_vecRecord[i].m_strAccount;
        if (CheckDuelDuelCount()) SendDuel();
        return;
    }
}

// Uses the number CCDuelMenu stored from its last successful ranking answer; nothing is asked of
// the server here. If that menu cannot be found, it counts as no duels left and the buy box opens.
bool DuelSnatchMode::CheckDuelDuelCount() {
    const auto* duel = m_pMenuManger
                           ? dynamic_cast<const CCDuelMenu*>(m_pMenuManger->GetGameMenu(CCDuelMenu::kMenuId))
                           : nullptr;
    if (duel && duel->getDuelCount() != 0) return true;
    ShowTwoButtons(kDuelTimes, kWarnBuyDuel);
    return false;
}

// Writes the opponent's account and then the buy byte, so m_strTarget must be set before the call.
// The byte is 0 for an ordinary duel and 1 after the player agreed to buy.
void DuelSnatchMode::SendDuel() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdDuel);
    *p << m_strTarget;
    PutByte(*p, m_byBuy);
    SendWithRefresh(p, GameInfo::kMaskBase, kPartyId);
}

void DuelSnatchMode::RecvDuel(SocketPacket* packet) {
    duel_answers::SDuelAnswer answer;
    AnswerReader in(*packet, "DuelSnatchMode::RecvDuel");
    const bool whole = duel_answers::ReadDuel(in, answer);
    const uint8_t status = answer.status;
    // Judged before completeness, because a refusal carries nothing after its status and ReadDuel
    // counts it as whole. Completeness therefore matters only for a fight that took place.
    if (status != kStatusOk) {
        ShowFailure(status,
                    {{kStatusRankClosed, kRankClosed, kWarnRankClosed},
                     {kStatusDuelTimes, kNoDuelLeft, kOneButton},
                     {kStatusTargetSafe, kTargetSafe, kOneButton},
                     {kStatusNoRmb, kNoRmb, kWarnNoRmb}},
                    kNetworkWeak);
        return;
    }
    if (!whole) {
        engine::log("--DuelSnatchMode::RecvDuel: the duel answer is cut short; nothing is stored");
        m_warnings.ShowError();
        return;
    }
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // Fight, points and cards are all in place before OnChangeScene is called, so the replay scene
    // can find them. The fight is moved, so the local answer must not be used for it afterwards.
    user.m_seizeFight = std::move(answer.fight);
    user.m_dDuelPoints = answer.points;
    user.m_dBattleClear = answer.cards;
    GameInfo::s_gameInfo.m_bChanged = 1;
    if (m_pMenuManger) m_pMenuManger->OnChangeScene(kReplayScene);
}

void DuelSnatchMode::OnEnded(void* sender, std::string targetId) {
    // Cancel means the same for each two-button box: forget the remembered action and go back to
    // the duel menu.
    if (m_warnings.IsCancel(sender)) {
        m_warnings.OnEnded(sender);
        m_nWarnKind = kWarnNone;
        ChangeToMenu(kDuelId);
        return;
    }
    if (m_warnings.IsOk(sender)) {
        // Title, box type and kind are copied before the warnings handle the press, since closing
        // the box or opening another could change them.
        const std::string title = m_warnings.GetTitleKey();
        const bool twoButtons = m_warnings.GetBox(true) && m_warnings.GetBox(true)->IsOkButton(sender);
        const int kind = m_nWarnKind;
        m_warnings.OnEnded(sender);
        if (twoButtons) {
            // Reset before acting, so that a box opened as a result of the action starts with no
            // old kind.
            m_nWarnKind = kWarnNone;
            switch (kind) {
                case kWarnRankClosed:
                    ChangeToMenu(kDuelId);
                    break;
                case kWarnBuyDuel:
                    m_byBuy = 1;
                    SendDuel();
                    break;
                case kWarnNoRmb:
                    ChangeToMenu(kRmbShopId);
                    break;
                default:
                    break;
            }
            return;
        }
        // A one-button box offers no choice: the locked one leads to the party menu, the others
        // return to the duel menu.
        ChangeToMenu(title == CCMenuWarnings::kLocked.title ? kPartyId : kDuelId);
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

void DuelSnatchMode::OnMoveOut() {
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
    if (m_pTopTitle) m_pTopTitle->OnHide();
    if (m_pBack) m_pBack->OnHide();
    m_vecRecord.clear();
    for (CCPaperStageButton* row : m_vecRow) row->OnHide();
    // Relies on m_vecRow still being filled, since that is how DelList knows to take the rows off
    // the manager's list.
    DelList();
    m_warnings.Close();
    m_byBuy = 0;
    m_nWarnKind = kWarnNone;
}
