/*
 * Runs the hero stage map, where stages are picked directly without a chapter in between. Table
 * rows are split into open stages, which get an entry in m_vecCard, and waiting ones, which are
 * tested again at each move-in. Selecting a card stores the stage id in the client model and opens
 * the info popup; the popup's buttons lead through the client's checks to a request, and
 * OnRecvPacket hands the answer to the matching Recv method. The battle and sweep requests read
 * the stage from the model, so the selection must be stored before they are sent.
 */
#include "menu/campaign/CCHeroBattleBigMenu.h"

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCLevWatchPopup.h"
#include "menu/campaign/CCMapTabs.h"
#include "menu/campaign/CleanOutPopUp.h"
#include "menu/campaign/StageRequests.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCGameRankHeroBattle.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/RankRecords.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasStar.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStage";
const char kJade[] = "JADE";
const engine::Color3B kNameColour(202, 156, 102);
const engine::Color3B kNameShadow(58, 18, 11);
constexpr float kNewFadeSeconds = 0.5f;
constexpr int kShadowEffect = 2;
constexpr float kShadowWidth = 1.5f;
// The empty string takes 4 bytes, so the sum is 4 + 4 + 4 + 4 + 1 = 17, the least a record can
// occupy.
constexpr uint32_t kRankRecordBytes = 17;  // u32, an empty string, u32, u32, u8

const char* const kParts[] = {"NameFont", "New", "Star", "ShowRank"};

// Null for a missing card as well as for a missing part, so callers can cast the result without a
// check of their own.
CCTransform* Part(CCTransform* card, const char* key) {
    return card ? card->GetChild(key) : nullptr;
}

void ShowPart(CCTransform* card, const char* key, bool show) {
    CCTransform* part = Part(card, key);
    if (auto* picture = dynamic_cast<CCMenuAnime*>(part)) popup_parts::Show(picture, show);
    if (auto* label = dynamic_cast<CCFontShadowEx*>(part)) popup_parts::Show(label, show);
    if (auto* stars = dynamic_cast<CCLabelAtlasEx*>(part)) popup_parts::Show(stars, show);
}
}  // namespace

using popup_parts::Show;

const SStatusWarning CCHeroBattleBigMenu::kNoHeroStage = {0, "MainPanelSoldierNotHeroStage",
                                                          "SpecializationWarning_0105"};
const SStatusWarning CCHeroBattleBigMenu::kLimit = {kStatusLimit, "MainPanelHeroStageTime",
                                                    "SpecializationWarning_0102"};

CCHeroBattleBigMenu* CCHeroBattleBigMenu::create(MenuManger* manager) {
    auto* menu = new CCHeroBattleBigMenu();
    menu->Init(manager);
    return menu;
}

CCHeroBattleBigMenu::CCHeroBattleBigMenu() {
    m_strMenuId = kMenuId;
}

// The cards are taken out of the shared list and out of this menu's own list before they are
// deleted, so neither is left holding pointers to destroyed cards.
CCHeroBattleBigMenu::~CCHeroBattleBigMenu() {
    TakeRowsFromSharedList();
    m_vecListButton.clear();  // the cards, deleted below
    for (SCard& entry : m_vecCard) delete entry.card;
    delete m_pTable;
    delete m_pLevWatch;
    delete m_pCleanOut;
    delete m_pRank;
}

// InitStages comes after the base's Init because MakeCard takes the list layer from m_pMenuManger.
// The closing OnHide leaves the menu out of sight until it is moved in.
void CCHeroBattleBigMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    m_pTable = CCMapTabs::Create(this, shell);
    if (m_pTable) AddChild("UITable", m_pTable);
    m_pLevWatch = CCLevWatchPopup::create(this);
    m_pCleanOut = CleanOutPopUp::create(this);
    m_pRank = CCGameRankHeroBattle::create(this);
    InitStages();
    OnHide();
}

// Both conditions must hold: the player's level reaches m_nUnlock, and the stage named by
// m_strUnlock has a grade. With m_nUnlock 30, level 29 is refused and level 30 passes on to the
// grade test. A required stage without a record counts as not graded.
bool CCHeroBattleBigMenu::IsOpen(const CMapLevelTable& row) {
    GameInfo& model = GameInfo::s_gameInfo;
    if (model.m_userInfo.m_dLevel < row.m_nUnlock) return false;
    const SUserSmallMapInfo* own = model.FindSmallMapInfo(row.m_strUnlock);
    return own && own->m_byGrade != 0;
}

void CCHeroBattleBigMenu::InitStages() {
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = dynamic_cast<const CMapLevelTable*>(entry.second);
        if (!row || row->m_strBattleType != kStageType) continue;
        if (IsOpen(*row))
            AddOpenStage(*row);
        else
            m_vecWaiting.push_back(row);
    }
}

// Moves rows that have opened since the last look from the waiting list to the cards. There is no
// way back: a stage once opened keeps its card for the life of the menu, and newly opened ones are
// added behind the earlier ones.
void CCHeroBattleBigMenu::CheckStages() {
    std::vector<const CMapLevelTable*> still;
    for (const CMapLevelTable* row : m_vecWaiting) {
        if (IsOpen(*row))
            AddOpenStage(*row);
        else
            still.push_back(row);
    }
    m_vecWaiting.swap(still);
}

// Builds the card with its four parts under the keys listed in kParts, which showing and hiding
// rely on. Without the list layer there is no card and the result is null; a part that cannot be
// made is simply left out.
CCPaperStageButton* CCHeroBattleBigMenu::MakeCard(const SSmallMapLevInfo& stage) {
    CCGameLayer* list = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!list) return nullptr;
    CCPaperStageButton* card = CCPaperStageButton::create(kSheet, "FrameStageBigPaper.png", list);
    if (!card) return nullptr;
    card->SetManager(m_pMenuManger);
    card->SetOwnerId(kMenuId);
    card->SetTargetId("");
    card->SetChange(false);
    // Parked out of sight until the list gives it a place.
    card->SetPosition(0, CCTransform::kHideOffset);
    const float w = card->GetWidth(), h = card->GetHeight();
    if (CCFontShadowEx* name = popup_parts::MakeLabel(stage.m_strName, 32, engine::Size(0.7f * w, 0.6f * h),
                                                      kNameColour, list)) {
        name->SetShadow(kNameShadow, kShadowEffect, kShadowWidth);
        popup_parts::Keep<CCTransform>(card, "NameFont", name);
    }
    if (CCMenuAnime* fresh = CCMenuAnime::create(kSheet, "FrameStagePaperNew.png", list, false)) {
        // Offsets are fractions of the card's size, so the parts follow the picture: on a card 200
        // wide and 100 high the mark sits at 70, 20.
        fresh->SetLocalPos(0.35f * w, 0.2f * h);
        popup_parts::Keep<CCTransform>(card, "New", fresh);
    }
    if (CCLabelAtlasStar* star = CCLabelAtlasStar::create(list, 66, 68, "FrameStagePaperClear")) {
        star->SetLocalPos(0.1f * w, -0.2f * h);
        popup_parts::Keep<CCTransform>(card, "Star", star);
    }
    if (CCMenuOnEndedButton* rank = CCMenuOnEndedButton::create(kSheet, "StageRewardPanelRank.png", list)) {
        rank->OnInit(this, "");
        rank->SetLocalPos(-0.38f * w, 0);
        popup_parts::Keep<CCTransform>(card, "ShowRank", rank);
    }
    return card;
}

void CCHeroBattleBigMenu::AddOpenStage(const CMapLevelTable& row) {
    SCard entry;
    entry.stage = std::make_unique<SSmallMapLevInfo>(SSmallMapLevInfo::FromRow(row));
    // Only rows that passed IsOpen arrive here, so the lock from the table row no longer applies.
    entry.stage->m_byLocked = 0;
    entry.card = MakeCard(*entry.stage);
    if (!entry.card) {
        engine::log("---CCHeroBattleBigMenu::AddOpenStage: no card for %s", row.m_strID.c_str());
    } else {
        for (const char* key : kParts) ShowPart(entry.card, key, false);
        Show(static_cast<CCMenuAnime*>(entry.card), false);
        m_vecListButton.push_back(entry.card);
    }
    // The entry is kept even without a card, so the stage can still be found by its id; it just
    // never appears in the list. Code that walks m_vecCard must therefore expect a null card.
    m_vecCard.push_back(std::move(entry));
}

void CCHeroBattleBigMenu::ShowCard(const SCard& entry) {
    CCPaperStageButton* card = entry.card;
    if (!card) return;
    Show(static_cast<CCMenuAnime*>(card), true);
    ShowPart(card, "NameFont", true);
    ShowPart(card, "ShowRank", true);
    const int grade = GameInfo::s_gameInfo.GetEvaluate(entry.stage->m_strId);
    auto* fresh = dynamic_cast<CCMenuAnime*>(Part(card, "New"));
    auto* star = dynamic_cast<CCLabelAtlasStar*>(Part(card, "Star"));
    if (grade != 0) {
        if (star) {
            // Grade 0 means not graded yet, so the stars are one fewer than the grade: grade 4
            // shows three stars, grade 1 shows none.
            star->SetStarCount(grade - 1);
            star->OnShow();
        }
        Show(fresh, false);
    } else {
        // Tested first so that showing the card again does not restart the fade of a mark that is
        // already visible.
        if (fresh && !fresh->IsShown()) {
            fresh->OnShow();
            fresh->OnButtonFadeIn(kNewFadeSeconds);
        }
        if (star) star->OnHide();
    }
}

void CCHeroBattleBigMenu::OnShow() {
    CCMapTabs::Show(m_pTable, m_strMenuId);
    for (const SCard& entry : m_vecCard) ShowCard(entry);
}

void CCHeroBattleBigMenu::OnHide() {
    if (m_pTable) m_pTable->OnHide();
    for (const SCard& entry : m_vecCard) {
        if (!entry.card) continue;
        for (const char* key : kParts) ShowPart(entry.card, key, false);
        Show(static_cast<CCMenuAnime*>(entry.card), false);
    }
}

// CheckStages runs first so that stages opened since the last visit are shown, count against the
// empty-map box and reach the manager's list, all in this same move-in.
void CCHeroBattleBigMenu::OnMoveIn() {
    m_bShown = true;
    m_byResend = 0;
    GameInfo::s_gameInfo.m_strCurMapMenu = kMenuId;
    CheckStages();
    OnShow();
    if (m_vecListButton.empty()) m_warnings.Show(kNoHeroStage);
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCHeroBattleBigMenu::OnMoveOut() {
    m_bShown = false;
    OnHide();
    if (m_pLevWatch) m_pLevWatch->OnMoveOut();
    if (m_pRank && m_pRank->IsShow()) m_pRank->OnMoveOut();
    m_warnings.Close();
}

void CCHeroBattleBigMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pLevWatch) m_pLevWatch->FixedUpdate();
    if (m_pCleanOut) m_pCleanOut->FixedUpdate();
    if (m_pRank) m_pRank->FixedUpdate();
}

SSmallMapLevInfo* CCHeroBattleBigMenu::FindStageInfo(const void* card) {
    // Needed because entries may hold a null card: a null sender would otherwise match the first
    // of them.
    if (!card) return nullptr;
    for (SCard& entry : m_vecCard)
        if (entry.card == card) return entry.stage.get();
    return nullptr;
}

SSmallMapLevInfo* CCHeroBattleBigMenu::FindStageInfo(const std::string& id) {
    for (SCard& entry : m_vecCard)
        if (entry.stage->m_strId == id) return entry.stage.get();
    return nullptr;
}

SSmallMapLevInfo* CCHeroBattleBigMenu::FindStageInfoRank(const void* button) {
    // A card may lack its rank button, and a null argument would match that missing part.
    if (!button) return nullptr;
    for (SCard& entry : m_vecCard)
        if (entry.card && Part(entry.card, "ShowRank") == button) return entry.stage.get();
    return nullptr;
}

// Null has two meanings here: no open stage has this id, or the stage has no card.
CCPaperStageButton* CCHeroBattleBigMenu::FindCard(const std::string& id) {
    for (SCard& entry : m_vecCard)
        if (entry.stage->m_strId == id) return entry.card;
    return nullptr;
}

// Stores the selection in the model, where isBattleLimit and the requests look for it, then
// prepares the popup completely before it moves in. The sweep button is offered only if the
// player's record of the stage has m_bySweep at 1.
void CCHeroBattleBigMenu::OnSelect(void* sender) {
    SSmallMapLevInfo* stage = FindStageInfo(sender);
    if (!stage || !m_pLevWatch) return;
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_strSelStage = stage->m_strId;
    const SUserSmallMapInfo* own = model.FindSmallMapInfo(stage->m_strId);
    m_pLevWatch->setShowCleanOut(own && own->m_bySweep == 1);
    m_pLevWatch->UpdateLevInfo(stage);
    m_pLevWatch->OnMoveIn();
}

bool CCHeroBattleBigMenu::isBattleLimit() {
    const SUserSmallMapInfo* own = GameInfo::s_gameInfo.FindSmallMapInfo(GameInfo::s_gameInfo.m_strSelStage);
    // Only a record with m_byExtra set is limited. With 3 attempts allowed, 2 used still passes
    // and 3 used is the limit; a stage without a record has none.
    return own && own->m_byExtra && own->m_byUsed >= own->m_byAllowed;
}

// Stops at the first check that fails, so at most one box opens. The grade is taken from the stage
// passed in but the attempts from the selected stage, so callers must pass the selected one.
bool CCHeroBattleBigMenu::CheckSweep(const SSmallMapLevInfo& stage) {
    GameInfo& model = GameInfo::s_gameInfo;
    if (model.GetEvaluate(stage.m_strId) != kSweepGrade) {
        m_warnings.Show(kSweepStars);
        return false;
    }
    if (isBattleLimit()) {
        m_warnings.Show(kLimit);
        return false;
    }
    if (stage_requests::ShowBagFull(m_pMenuManger)) return false;
    if (model.m_userInfo.m_dBattleClear <= 0) {
        m_warnings.Show(kSweepCard);
        return false;
    }
    return true;
}

// Works through the possible senders in order, warning box first, and stops at the first match;
// what nobody claims goes to the base class. The boxes that lead to another menu have to be
// recognised by title before the general warning handling, which would take their buttons as well.
void CCHeroBattleBigMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    const std::string& title = m_warnings.GetTitleKey();
    if (m_warnings.IsOpen() && title == kPower.title &&
        (m_warnings.IsOk(sender) || m_warnings.IsCancel(sender))) {
        // Read before the box handles the press, since the answer decides afterwards whether to
        // change menu.
        const bool ok = m_warnings.IsOk(sender);
        m_warnings.OnEnded(sender);
        if (ok) ChangeToMenu(kJade);
        return;
    }
    if (m_warnings.IsOk(sender) && title == kNoHeroStage.title) {
        m_warnings.OnEnded(sender);
        ChangeToMenu(CCBattleBigMenu::kMenuId);
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    if (m_pCleanOut && m_pCleanOut->IsOkButton(sender)) {
        m_pCleanOut->OnMoveOut();
        return;
    }
    if (CCMapTabs::OnTab(this, m_pTable, sender)) return;
    if (m_pLevWatch && sender == m_pLevWatch->GetCloseButton()) {
        m_pLevWatch->OnMoveOut();
        return;
    }
    if (m_pLevWatch && sender == m_pLevWatch->GetBattleButton()) {
        // Fetched before the popup moves out, so the choice does not depend on what closing does
        // to the popup. The stage itself belongs to m_vecCard.
        const SSmallMapLevInfo* stage = m_pLevWatch->GetStage();
        m_pLevWatch->OnMoveOut();
        if (!stage) return;
        GameInfo& model = GameInfo::s_gameInfo;
        model.m_strSelStage = stage->m_strId;
        // A hero battle has no attempt check here: the server answers a used-up stage with its limit.
        if (model.m_userInfo.m_nPower < stage->m_nActionPonit)
            m_warnings.Show(kPower, true);
        else if (!stage_requests::ShowBagFull(m_pMenuManger))
            SendBattleBegin();
        return;
    }
    if (m_pLevWatch && sender == m_pLevWatch->GetSweepButton()) {
        const SSmallMapLevInfo* stage = m_pLevWatch->GetStage();
        m_pLevWatch->OnMoveOut();
        if (stage && CheckSweep(*stage)) SendBattleClearOut();
        return;
    }
    if (m_pRank && sender == m_pRank->GetOkButton()) {
        m_pRank->OnMoveOut();
        return;
    }
    if (SSmallMapLevInfo* stage = FindStageInfoRank(sender)) {
        // Kept in a member because SendGetHeroMapRank takes no arguments: it is also the function
        // handed over for a repeat, which then finds the same stage.
        m_strRankId = stage->m_strId;
        SendGetHeroMapRank();
        return;
    }
    if (FindStageInfo(sender)) return;  // a card: its release selected it
    CCGameMenu::OnEnded(sender, targetId);
}

void CCHeroBattleBigMenu::OnRecvPacket(SocketPacket* packet) {
    // Answers that arrive while another menu is current are dropped, so they can neither open a
    // box nor change the scene from here.
    if (!packet || !m_pMenuManger || m_pMenuManger->GetCurMenuId() != m_strMenuId) return;
    switch (packet->GetCommand()) {
        case kCmdBattleBegin:
            RecvBattleBegin(packet);
            break;
        case kCmdCleanOut:
            RecvBattleClearOut(packet);
            break;
        case kCmdHeroRank:
            RecvGetHeroMapRank(packet);
            break;
        default:
            break;
    }
}

void CCHeroBattleBigMenu::SendBattleBegin() {
    SocketPacket* packet = stage_requests::BattleBegin(m_byResend, GameInfo::s_gameInfo.m_strSelStage);
    if (SendWithRepeat(packet, &CCHeroBattleBigMenu::SendBattleBegin) == ESendResult::kSent) m_byResend = 1;
}

// Only the OK status carries a further byte, the auto flag. The model is filled by UpdateInfo
// before the scene changes, so that the battle finds its stage and generals there. The quiet
// status ends the attempt without a box, and a status not listed gets the account box.
void CCHeroBattleBigMenu::RecvBattleBegin(SocketPacket* packet) {
    AnswerReader in(*packet, "CCHeroBattleBigMenu::RecvBattleBegin");
    switch (in.Status()) {
        case kStatusOk: {
            uint8_t autoFlag = 0;
            in >> autoFlag;
            if (!in) {
                m_warnings.ShowError();
                return;
            }
            GameInfo::s_gameInfo.m_bAutoAllowed = autoFlag != 0;
            UpdateInfo();
            if (m_pMenuManger) m_pMenuManger->OnChangeScene(kBattleScene);
            return;
        }
        case kStatusPower:
            m_warnings.Show(kPower, true);
            return;
        case kStatusQuiet:
            return;
        case kStatusLimit:
            m_warnings.Show(kLimit);
            return;
        default:
            m_warnings.Show(kAccount);
            return;
    }
}

void CCHeroBattleBigMenu::UpdateInfo() {
    GameInfo& model = GameInfo::s_gameInfo;
    // The battle runs under the stage's m_strBattleId, which is a separate field from the m_strId
    // used for selection and requests.
    if (const SSmallMapLevInfo* stage = FindStageInfo(model.m_strSelStage))
        model.m_strBattleStageId = stage->m_strBattleId;
    else
        engine::log("---CCHeroBattleBigMenu::UpdateInfo: no hero stage \"%s\"", model.m_strSelStage.c_str());
    stage_requests::FillBattleGenerals(model);
}

void CCHeroBattleBigMenu::SendBattleClearOut() {
    SocketPacket* packet = stage_requests::CleanOut(GameInfo::s_gameInfo.m_strSelStage);
    SendWithRepeat(packet, &CCHeroBattleBigMenu::SendBattleClearOut);
}

void CCHeroBattleBigMenu::RecvBattleClearOut(SocketPacket* packet) {
    AnswerReader in(*packet, "CCHeroBattleBigMenu::RecvBattleClearOut");
    const uint8_t status = in.Status();
    if (status == kStatusOk) {
        // A false result means the sweep's content could not be shown from the answer, and the
        // general error box takes its place.
        if (!stage_requests::ShowCleanOut(in, m_pMenuManger, m_pCleanOut)) m_warnings.ShowError();
    } else if (status == kStatusPower) {
        // The limit is tested against the sweep's own constant, kSweepStatusLimit, and not the one
        // used for battle begin; keep the two apart when changing either.
        m_warnings.Show(kPower, true);
    } else if (status == kSweepStatusLimit) {
        m_warnings.Show(kLimit);
    } else {
        m_warnings.Show(kAccount);
    }
}

void CCHeroBattleBigMenu::SendGetHeroMapRank() {
    auto* packet = new SocketPacket();
    // The cast fixes the field at 16 bits, whatever integer type StageNumber returns.
    packet->SetCommand(kCmdHeroRank);
    *packet << static_cast<uint16_t>(SSmallMapLevInfo::StageNumber(m_strRankId));
    if (SendWithRepeat(packet, &CCHeroBattleBigMenu::SendGetHeroMapRank) == ESendResult::kSent)
        m_byResend = 1;
}

void CCHeroBattleBigMenu::RecvGetHeroMapRank(SocketPacket* packet) {
    AnswerReader in(*packet, "CCHeroBattleBigMenu::RecvGetHeroMapRank");
    const uint32_t n = in.Count(kRankRecordBytes);
    std::vector<SRankHeroMapInfo> records;
    // Reading stops at the first record that fails. The records gathered until then are discarded
    // with the error box, so the popup never shows part of a ranking; a valid answer with no
    // records still opens it, with an empty list.
    for (uint32_t i = 0; i < n && in; ++i) {
        SRankHeroMapInfo record;
        if (in.Record(record)) records.push_back(record);
    }
    if (!in) {
        m_warnings.ShowError();
        return;
    }
    if (!m_pRank) return;
    m_pRank->updateInfoPve(records);
    m_pRank->OnMoveIn();
}
