/*
 * Lists the day missions as cards and collects the rewards of finished ones. UpdateVec copies the
 * records into m_vecMission, Sort orders them, CreateList makes a card slot per mission and
 * UpdateInfo fills the cards and hands the listable ones to the manager's list. m_vecMission and
 * m_vecCard run in parallel, index for index, and OnSelect depends on that to find the mission
 * behind a button. A collect answer brings a new mission list and goes through the same steps
 * again.
 */
#include "menu/social/rewards/CCTaskMenu.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CPublicItemTable.h"
#include "foundation/tables/CTaskTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/GameInfo.h"
#include "model/PushAnswers.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {
const char kSheet[] = "MainDuel";
const char kCardFrame[] = "FrameQuestPaper.png";
const char kTitleFrame[] = "MainQuestTitle.png";
const char kOkFrame[] = "MainQuestPaperOK.png";
const char kDoneFrame[] = "MainQuestPaperDone.png";
const char kFlashSheet[] = "GameReward";
const char kFlashFrame[] = "RewardPanelFlashGot.png";
const char kPartyId[] = "PARTY";
// With this key the reward's value is itself a language key and the text carries no count.
const char kRewardKeyText[] = "0";
// With this key the value holds an id and a count joined by a star.
const char kRewardKeyFragment[] = "10";
const char kTimes[] = "\xC3\x97";  // the multiplication sign
constexpr int kCardZOrder = -1900;
constexpr int kButtonZOrder = 10;
constexpr float kSmallFont = 22, kInfoFont = 28;
const engine::Color3B kInfoColour(202, 156, 102);
const engine::Color3B kInfoShadow(58, 18, 11);

// Hangs an empty label on the card under the key by which ShowLabel later finds it. x and y are
// shares of the card's size: at a card width of 600, an x of -0.13 gives -78. The box height is 30
// percent of the card's. A label that cannot be created is left out, and the card works without
// it.
CCFontShadowEx* AddLabel(CCPaperStageButton* card, CCGameLayer* layer, const char* key, float size,
                         float boxWidth, float x, float y) {
    const float w = card->GetWidth(), h = card->GetHeight();
    CCFontShadowEx* label = CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, size,
                                                   engine::Size(boxWidth, h * 0.3f), layer);
    if (!label) return nullptr;
    label->SetLocalPos(w * x, h * y);
    card->AddChildTransform(key, label);
    return label;
}

// A null text shows the label with the words it already has. The cast yields null for a child of
// another type, which is then passed over.
void ShowLabel(CCTransform* card, const char* key, const std::string* text) {
    auto* label = dynamic_cast<CCFontShadowEx*>(card->GetChild(key));
    if (!label) return;
    if (text) label->SetString(*text);
    label->OnShow();
}
}  // namespace

CCTaskMenu* CCTaskMenu::create(MenuManger* manager) {
    auto* menu = new CCTaskMenu();
    menu->InitMenu(manager);
    return menu;
}

CCTaskMenu::~CCTaskMenu() {
    // The cards are taken out of the manager's list before they are deleted, so the manager must
    // still exist at this point.
    DelList();
    delete m_pBack;
    delete m_pFlash;
}

void CCTaskMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCGameLayer* list = manager ? manager->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!shell || !list) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (CCMenuAnime* title = CCMenuAnime::create(kSheet, kTitleFrame, shell, false)) {
        title->SetPosition(win.width * 0.5f, win.height * 0.85f);
        m_pTitle = title;
        AddChild("CCTaskMenu_Title", title);
        title->OnHide();
    }
    if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell)) {
        back->OnInit(this, kPartyId);
        const CCMenuAnime* bar = manager->GetTitlePanel();
        // Starts from the title panel's resting X: with 480 and a panel width of 500 the button
        // stands at 280. Without a panel the window's size decides.
        const float x = bar ? manager->GetTitlePanelX() + bar->GetWidth() * -0.4f : win.width * 0.1f;
        const float y = bar ? bar->GetPositionY() + bar->GetHeight() * 0.09f : win.height * 0.9f;
        back->SetPosition(x, y);
        m_pBack = back;
        AddChild("CCTaskMenu_return", back);
        back->OnHide();
    }
    m_pFlash = CCMenuAnime::create(kFlashSheet, kFlashFrame, list, false);
    if (m_pFlash) m_pFlash->OnHide();
}

void CCTaskMenu::OnMoveIn() {
    engine::log("---CCTaskMenu::OnMoveIn");
    m_strSelectId.clear();
    UpdateVec();
    // Sorting has to precede CreateList and UpdateInfo, since from then on a card belongs to its
    // mission by index alone.
    Sort(m_vecMission);
    DelList();
    CreateList();
    UpdateInfo();
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnShow();
    if (m_pBack) m_pBack->OnShow();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        CCMenuAnime* panel = m_pMenuManger->GetTitlePanel();
        panel->OnShow();
        panel->OnButtonElasticMoveInX(0.35f, m_pMenuManger->GetTitlePanelX(), 1);
    }
}

void CCTaskMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void CCTaskMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.OnEnded(sender)) return;
    CCGameMenu::OnEnded(sender, targetId);
}

void CCTaskMenu::OnMoveOut() {
    m_warnings.Close();
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    // Taken out of the list and deleted together with the rows that point to them; the next
    // OnMoveIn builds everything again from the records.
    DelList();
    if (m_pTitle) static_cast<CCMenuAnime*>(m_pTitle)->OnHide();
    if (m_pBack) m_pBack->OnHide();
    if (m_pFlash) m_pFlash->OnHide();
    if (m_pMenuManger && m_pMenuManger->GetTitlePanel()) {
        m_pMenuManger->GetTitlePanel()->StopMoveInAction();
        m_pMenuManger->GetTitlePanel()->OnHide();
    }
    m_vecMission.clear();
}

void CCTaskMenu::Sort(std::vector<SMissionInfo>& missions) {
    // Higher states come first, and equal ones keep the record's order: missions A, B, C, D with
    // states 0, 2, 1, 2 become B, D, C, A.
    std::stable_sort(missions.begin(), missions.end(),
                     [](const SMissionInfo& a, const SMissionInfo& b) { return a.m_byState > b.m_byState; });
}

// Builds the reward text from a key and a value, the first two entries of the row's reward list; a
// missing entry counts as empty text. Keys other than the two special ones are looked up in
// RewardItem, so a value of 100 gives the item's name, the multiplication sign and 100. When that
// lookup fails it returns false and leaves out as it was.
bool CCTaskMenu::RewardText(const CTaskTable& row, std::string& out) {
    const std::vector<std::string>& reward = row.m_vecRewardItem;
    const std::string key = reward.empty() ? "" : reward[0];
    const std::string value = reward.size() > 1 ? reward[1] : "";
    const CGameTable& tables = CGameTable::s_gameTable;
    if (key == kRewardKeyText) {
        out = tables.FindLanguage(value);
        return true;
    }
    if (key == kRewardKeyFragment) {
        const size_t star = value.find('*');
        // For "shard*5" the id is "shard" and the count "5". Without a star, substr takes the
        // whole value as the id and the count stays empty.
        const std::string id = value.substr(0, star);
        const std::string count = star == std::string::npos ? "" : value.substr(star + 1);
        out = tables.FindLanguage(id) + kTimes + count;
        return true;
    }
    const auto* item = FindRow<CPublicItemTable>(tables.m_RewardItem, key);
    if (!item) {
        engine::log("--CCTaskMenu: mission %s names reward %s, which \"RewardItem\" lacks; not listed",
                    row.m_strID.c_str(), key.c_str());
        return false;
    }
    out = tables.FindLanguage(item->m_strSurname) + kTimes + value;
    return true;
}

// The record holds pointers, but the menu takes copies, so sorting here leaves the record's order
// alone and the cards' missions do not depend on how long the record's entries live.
void CCTaskMenu::UpdateVec() {
    m_vecMission.clear();
    for (const SMissionInfo* m : GameInfo::s_gameInfo.m_userInfo.m_vecMission)
        if (m) m_vecMission.push_back(*m);
}

// Clears the cards and the rows but not m_vecMission, so a refreshed mission list survives the
// call. With no cards it does nothing, and repeated calls are fine.
void CCTaskMenu::DelList() {
    // The manager's list lets go of the cards before they go.
    if (!m_vecCard.empty() && m_pMenuManger && m_pMenuManger->GetMenuList())
        m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();                                 // the cards below are the rows
    for (CCPaperStageButton* card : m_vecCard) delete card;  // with its children
    m_vecCard.clear();
}

// Makes one empty card with its labels, OK button and done mark, hidden until UpdateInfo fills it.
// Returns null without the list's layer; the optional children may be missing, so later code looks
// them up by name and tests them.
CCPaperStageButton* CCTaskMenu::CreateCard() {
    CCGameLayer* list = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!list) return nullptr;
    CCPaperStageButton* card = CCPaperStageButton::create(kSheet, kCardFrame, list);
    if (!card) return nullptr;
    // Parked at the hide offset until the manager's list lays the rows out.
    card->SetPosition(0, CCTransform::kHideOffset);
    card->SetZOrder(kCardZOrder);
    card->SetManager(m_pMenuManger);
    card->SetOwnerId(m_strMenuId);
    AddLabel(card, list, "TaskCount", kSmallFont, 224, 0.325f, 0.15f);
    AddLabel(card, list, "RewardInfo", kSmallFont, 640, 0.2f, -0.12f);
    if (CCFontShadowEx* info = AddLabel(card, list, "TaskInfo", kInfoFont, 288, -0.13f, 0.17f)) {
        info->SetHorizontalAlignment(static_cast<int>(engine::TextHAlignment::Left));
        info->SetColor(kInfoColour);
        info->SetShadow(kInfoShadow, 0, 1);
    }
    const float w = card->GetWidth(), h = card->GetHeight();
    if (CCMenuOnSelectButton* ok = CCMenuOnSelectButton::create(kSheet, kOkFrame, list)) {
        ok->OnInit(this, "");
        // The OK button and the done mark share this spot, at 303 on a card 1000 wide, so
        // UpdateInfo has to show one and hide the other.
        ok->SetLocalPos(w * 0.303f, h * 0.028f);
        ok->SetLocalZOrder(kButtonZOrder);
        card->AddChildTransform("OK", ok);
    }
    if (CCMenuAnime* done = CCMenuAnime::create(kSheet, kDoneFrame, list, false)) {
        done->SetLocalPos(w * 0.303f, h * 0.028f);
        done->SetLocalZOrder(kButtonZOrder);
        card->AddChildTransform("Done", done);
    }
    card->OnHide();
    // Children are hidden one by one as well, so neither the button nor the mark shows before the
    // mission's state is known.
    for (const auto& child : card->GetChildDic())
        if (auto* anime = dynamic_cast<CCMenuAnime*>(child.second)) anime->OnHide();
    return card;
}

void CCTaskMenu::CreateList() {
    // A null from CreateCard is stored too: leaving it out would shift the later cards against
    // their missions.
    for (size_t i = 0; i < m_vecMission.size(); ++i) m_vecCard.push_back(CreateCard());
}

// Fills the cards from the missions and their table rows, collecting the listable ones in
// m_vecListButton. It expects that vector to be empty, so DelList has to run before it, or the old
// rows would be handed to the list again.
void CCTaskMenu::UpdateInfo() {
    const CGameTable& tables = CGameTable::s_gameTable;
    for (size_t i = 0; i < m_vecMission.size() && i < m_vecCard.size(); ++i) {
        const SMissionInfo& m = m_vecMission[i];
        CCPaperStageButton* card = m_vecCard[i];
        engine::log("------index: %d-----", static_cast<int>(i));
        engine::log("id: %s, missionId: %s, count: %d, state:%d", m.m_strId.c_str(), m.m_strMissionId.c_str(),
                    m.m_byProgress, m.m_byState);
        const auto* row = FindRow<CTaskTable>(tables.m_MissionTable, m.m_strMissionId);
        // A mission missing from the table leaves its card hidden and out of the rows, while the
        // card keeps its slot in m_vecCard.
        if (!row) {
            engine::log("--CCTaskMenu: mission %s is not in \"MissionTable\"; not listed",
                        m.m_strMissionId.c_str());
            continue;
        }
        if (!card) continue;
        card->OnShow();
        auto* ok = dynamic_cast<CCMenuClickButton*>(card->GetChild("OK"));
        auto* done = dynamic_cast<CCMenuAnime*>(card->GetChild("Done"));
        if (m.m_byState == kStateRunning || m.m_byState == kStateCollectable) {
            if (ok) {
                ok->OnShow();
                // A running mission shows the same button greyed; a collectable one shows it in
                // normal colour.
                ok->OnButtonGray(m.m_byState == kStateRunning);
            }
            if (done) done->OnHide();
        } else if (m.m_byState == kStateCollected) {
            if (ok) ok->OnHide();
            if (done) done->OnShow();
        }
        // Progress against the row's target, such as "3/5". std::to_string turns the small
        // progress value into digits and not into a character.
        const std::string count = std::to_string(m.m_byProgress) + "/" + std::to_string(row->m_nCount);
        const std::string info = tables.FindLanguage(row->m_strTextIndex);
        ShowLabel(card, "TaskCount", &count);
        ShowLabel(card, "TaskInfo", &info);
        std::string reward;
        if (!RewardText(*row, reward)) continue;
        const std::string rewardInfo = tables.FindLanguage("MissionReward") + reward;
        ShowLabel(card, "RewardInfo", &rewardInfo);
        // Reached only with a table row, a card and a reward text. The rows can therefore be fewer
        // than the cards, and a row's position must not be used as a mission index.
        m_vecListButton.push_back(card);
        engine::log("------index: %d----over----", static_cast<int>(i));
    }
    // Called once after the loop, so that the list is laid out from the complete set of rows.
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCTaskMenu::OnSelect(void* sender) {
    // Needed for the comparison below as well: a card without an OK button may give a null child,
    // which a null sender would match.
    if (!sender) return;
    for (size_t i = 0; i < m_vecCard.size() && i < m_vecMission.size(); ++i) {
        if (!m_vecCard[i] || m_vecCard[i]->GetChild("OK") != sender) continue;
        // The card's index picks the mission, and its own id is sent, not the mission id that
        // serves as the key into MissionTable.
        m_strSelectId = m_vecMission[i].m_strId;
        SendFinishDayMission();
        return;
    }
}

// Sends the id that OnSelect has just stored, so it must be set before the call. A lost answer
// refreshes the base values and returns to "PARTY".
void CCTaskMenu::SendFinishDayMission() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdFinishMission);
    *p << m_strSelectId;
    SendWithRefresh(p, GameInfo::kMaskBase, kPartyId);
}

void CCTaskMenu::SendGetDayMissionList() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdMissionList);
    PutByte(*p, 1);
    SendWithRefresh(p, GameInfo::kMaskBase, kPartyId);
}

void CCTaskMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdFinishMission) RecvFinishDayMission(packet);
}

void CCTaskMenu::RecvFinishDayMission(SocketPacket* packet) {
    AnswerReader in(*packet, "CCTaskMenu::RecvFinishDayMission");
    const uint8_t status = in.Status();
    // A failed read or a status other than 1 ends here with the error box; records and cards stay
    // as they are.
    if (!in || status != 1) {
        engine::log("--CCTaskMenu: collect answered %d", status);
        m_warnings.ShowError();
        return;
    }
    // The mission list, then the claim: both are read whole before either is applied.
    std::vector<SMissionInfo> missions;
    SRewardClaim claim;
    // The list precedes the claim in the answer, so the reads cannot be swapped.
    if (!push_answers::ReadMissionList(in, missions) || !RewardClaimAnswer::ReadClaim(in, claim)) {
        engine::log("--CCTaskMenu: the collect answer is cut short; nothing applied");
        m_warnings.ShowError();
        return;
    }
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // The record is replaced first because UpdateVec copies from it; in the other order the cards
    // would show the missions from before the collect.
    user.SetMissions(missions);
    UpdateVec();
    Sort(m_vecMission);
    RewardClaimAnswer::Apply(claim, user, m_pMenuManger);
    // The old cards leave the list before DelList frees them and UpdateInfo hands over new rows.
    // The menu is not moved out for this, so the title and back button stay in place.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    DelList();
    CreateList();
    UpdateInfo();
    SucceFlash();
}

void CCTaskMenu::SucceFlash() {
    GameInfo::s_gameInfo.m_audio.PlaySound("but31", false, false);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    CCMenuFlash::Run(m_pFlash, win.width * 0.5f, win.height * 0.5f);
}
