/*
 * Builds one card per stage row when the menu is created, then lists those of the selected chapter
 * whenever the menu moves in. OnMoveIn refreshes the progress, fills m_vecListButton through
 * LoadMapLevel, shows the cards and hands the list to the menu manager. A pressed card goes
 * through OpenStage to the level popup, whose buttons lead through the checks to a battle or sweep
 * request. The answers come back through OnRecvPacket. Request and answer share the selection kept
 * in m_strSelectId and in the model's m_strSelStage, so it has to be set before anything is sent.
 */
#include "menu/campaign/CCBattleSmallMenu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCLevWatchPopup.h"
#include "menu/campaign/CleanOutPopUp.h"
#include "menu/campaign/StageRequests.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "model/SBaseBufInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasStar.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStage";
const char kJade[] = "JADE";
const char kParty[] = "PARTY";
const engine::Color3B kNameColour(202, 156, 102);
const uint32_t kStarWidth = 66, kStarHeight = 68;
const uint32_t kLockLevDigits = 3;

// Ties the id of a chapter map menu to the title and text keys of the box shown when its entries
// are used up. isBattleLimit picks the row by the back button's target.
struct SLimitKeys {
    const char* map;
    const char* title;
    const char* text;
};
const SLimitKeys kLimitKeys[] = {
    {"BATTLE_BIG", "MainPanelBigStageTime", "SpecializationWarning_0101"},
    {"EVENT_BATTLE_BIG", "MainPanelEventStageTime", "SpecializationWarning_0103"},
    {"BATTLE_HERO_BIG", "MainPanelHeroStageTime", "SpecializationWarning_0102"},
};

// Shows or hides the card's child stored under the key. The child's kind is found by casting, so
// one call serves pictures, font labels and atlas labels. A key the card does not have does
// nothing, which lets callers name lock parts on cards made without them.
void ShowPart(CCTransform* card, const char* key, bool show) {
    if (!card) return;
    if (auto* part = dynamic_cast<CCMenuAnime*>(card->GetChild(key))) popup_parts::Show(part, show);
    if (auto* label = dynamic_cast<CCFontShadowEx*>(card->GetChild(key))) popup_parts::Show(label, show);
    if (auto* atlas = dynamic_cast<CCLabelAtlasEx*>(card->GetChild(key))) popup_parts::Show(atlas, show);
}
}  // namespace

CCBattleSmallMenu* CCBattleSmallMenu::create(MenuManger* manager) {
    auto* menu = new CCBattleSmallMenu();
    menu->Init(manager);
    return menu;
}

CCBattleSmallMenu::CCBattleSmallMenu() {
    // Set before Init runs, because Init builds the back button's child key from it and
    // OnRecvPacket compares it with the current menu.
    m_strMenuId = kMenuId;
}

CCBattleSmallMenu::~CCBattleSmallMenu() {
    engine::log("--------------------------CCBattleSmallMenu::~CCBattleSmallMenu");
    // The rows leave the shared list before the cards are deleted, otherwise that list would keep
    // pointers to dead cards.
    TakeRowsFromSharedList();
    // m_mapCard holds every card, listed or not, while m_vecListButton only borrows some of them.
    // An entry may be null when its card could not be made, and deleting null is harmless.
    for (auto& entry : m_mapCard) delete entry.second;
    m_vecListButton.clear();  // the cards, deleted above
    delete m_pBack;
    delete m_pLevWatch;
    delete m_pCleanOut;
}

// Creates the popups, the back button and all cards once, then hides everything until OnMoveIn.
// Without a manager or its UI layer there is no back button, so the rest of the class tests
// m_pBack before using it.
void CCBattleSmallMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_pLevWatch = CCLevWatchPopup::create(this);
    AddChild("LevWatchPopup", m_pLevWatch);
    m_pCleanOut = CleanOutPopUp::create(this);
    m_nStageProgress = static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dStageProgress);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (shell) {
        if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell)) {
            back->OnInit(this, CCBattleBigMenu::kMenuId);
            const engine::Size win = engine::Director::getInstance().getWinSize();
            const CCMenuAnime* bar = manager->GetTitlePanel();
            // Placed relative to the title bar when there is one: a bar 1000 wide and 100 high
            // puts the button 400 left of GetTitlePanelX() and 9 above the bar's y. Without a bar
            // it falls back to 10% of the window's width and 90% of its height.
            back->SetPosition(bar ? manager->GetTitlePanelX() + bar->GetWidth() * -0.4f : win.width * 0.1f,
                              bar ? bar->GetPositionY() + bar->GetHeight() * 0.09f : win.height * 0.9f);
            m_pBack = back;
            AddChild(m_strMenuId + "_Return", back);
        }
    }
    InitMapPaperStage();
    OnHide();
}

// Builds a card and hangs its parts on it under fixed keys, the same keys ShowCard and OnHide use
// later; a key renamed here must be renamed there too. Returns null without a list layer or when
// the card cannot be made, while a part that fails is simply left out. Without withLock the card
// gets neither lock parts nor the two Evaluate marks.
CCPaperStageButton* CCBattleSmallMenu::MakeCard(const SSmallMapLevInfo& stage, const char* ownerId,
                                                bool withLock) {
    CCGameLayer* list = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    if (!list) return nullptr;
    CCPaperStageButton* card = CCPaperStageButton::create(
        kSheet, stage.m_nBossType == 1 ? "FrameStagePaper.png" : "FrameStageSmallPaper.png", list);
    if (!card) return nullptr;
    card->SetManager(m_pMenuManger);
    card->SetOwnerId(ownerId);
    card->SetChange(false);
    card->SetPosition(0, CCTransform::kHideOffset);
    const float w = card->GetWidth(), h = card->GetHeight();
    if (CCFontShadowEx* name =
            popup_parts::MakeLabel(stage.m_strName, 32, engine::Size(0.7f * w, 0.6f * h), kNameColour, list))
        popup_parts::Keep<CCTransform>(card, "NameFont", name);
    if (CCMenuAnime* fresh = CCMenuAnime::create(kSheet, "FrameStagePaperNew.png", list, false)) {
        // Part offsets are fractions of the card's size, so they fit both paper pictures. On a
        // card of 400 by 200 the mark sits at (140, 40) and the stars at (40, -40).
        fresh->SetLocalPos(0.35f * w, 0.2f * h);
        popup_parts::Keep<CCTransform>(card, "New", fresh);
    }
    if (CCLabelAtlasStar* star =
            CCLabelAtlasStar::create(list, kStarWidth, kStarHeight, "FrameStagePaperClear")) {
        star->SetLocalPos(0.1f * w, -0.2f * h);
        popup_parts::Keep<CCTransform>(card, "Star", star);
    }
    if (withLock) {
        for (const char* key : {"Evaluate", "EvaluateFlash"})
            if (CCMenuAnime* mark =
                    CCMenuAnime::create("MainUnderlyingFlash", "MainUnderlyingFlashWhite.png", list, false))
                popup_parts::Keep<CCTransform>(card, key, mark);
        if (CCMenuAnime* lock = CCMenuAnime::create(kSheet, "FrameStagePaperLock.png", list, false)) {
            lock->SetLocalZOrder(3);
            popup_parts::Keep<CCTransform>(card, "LockPaper", lock);
            SLabelAtlasInfo font;
            font.strMapFile = "BagTagNum";
            font.itemWidth = 20;
            font.itemHeight = 30;
            // '/' comes directly before '0' in ASCII, so the strip's first cell is '/' and the
            // digits start at the second.
            font.startChar = '/';
            if (CCLabelAtlasNumber* lev = CCLabelAtlasNumber::create(font, list, kLockLevDigits, false)) {
                lev->SetValue(stage.m_nUnlockLevel);
                // One above the lock's order of 3, so the level number is drawn on top of the lock
                // and not behind it.
                lev->SetLocalZOrder(4);
                popup_parts::Keep<CCTransform>(card, "LockLev", lev);
            }
        }
    }
    return card;
}

// Makes a stage and a card for each table row of this menu's battle type, whatever the player has
// reached; LoadMapLevel does the filtering. The map is keyed by the stage's address, which stays
// valid while m_vecStage grows because the vector moves only the unique_ptrs, not the stages.
void CCBattleSmallMenu::InitMapPaperStage() {
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = dynamic_cast<const CMapLevelTable*>(entry.second);
        if (!row || row->m_strBattleType != kStageType) continue;
        m_vecStage.push_back(std::make_unique<SSmallMapLevInfo>(SSmallMapLevInfo::FromRow(*row)));
        m_mapCard[m_vecStage.back().get()] = MakeCard(*m_vecStage.back(), kMenuId, true);
    }
}

SSmallMapLevInfo* CCBattleSmallMenu::FindMapInfo(const void* card) {
    // Needed because a stage whose card failed is stored with a null card, and a null sender would
    // otherwise match it.
    if (!card) return nullptr;
    for (auto& entry : m_mapCard)
        if (entry.second == card) return const_cast<SSmallMapLevInfo*>(entry.first);
    return nullptr;
}

SSmallMapLevInfo* CCBattleSmallMenu::FindMapInfo(const std::string& id) {
    for (auto& stage : m_vecStage)
        if (stage->m_strId == id) return stage.get();
    return nullptr;
}

// Null for an unknown id, and also for a known stage whose card could not be made.
CCPaperStageButton* CCBattleSmallMenu::FindPaperStageButton(const std::string& id) {
    SSmallMapLevInfo* stage = FindMapInfo(id);
    return stage ? m_mapCard[stage] : nullptr;
}

// The current map menu's own selection wins over the model's m_strSelChapter, which is used only
// when that menu is absent or has nothing selected. Returns null when the id has no row of the map
// level type.
const CMapLevelTable* CCBattleSmallMenu::SelectedChapterRow() const {
    GameInfo& model = GameInfo::s_gameInfo;
    std::string chapter = model.m_strSelChapter;
    if (m_pMenuManger)
        if (auto* map = dynamic_cast<CCBattleBigMenu*>(m_pMenuManger->GetGameMenu(model.m_strCurMapMenu)))
            if (!map->GetSelectId().empty()) chapter = map->GetSelectId();
    const CResTable* row = CGameTable::s_gameTable.m_MenuMapLevel.Find(chapter);
    return dynamic_cast<const CMapLevelTable*>(row);
}

CCMenuTopTitle* CCBattleSmallMenu::GetTopTitle() const {
    return dynamic_cast<CCMenuTopTitle*>(m_pTitle);
}

// The title is created on the first call only; later calls just swap its picture for the new
// chapter's, and then the key is not used.
void CCBattleSmallMenu::UpdateTitle(const CMapLevelTable& chapter, const char* key) {
    const SMenuResources& res = chapter.m_resTitleRes;
    if (CCMenuTopTitle* title = GetTopTitle()) {
        title->ChangeSpriteFrame(res.m_strPlist, res.m_strFrame);
        return;
    }
    CCGameLayer* shell = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCMenuTopTitle* title = shell ? CCMenuTopTitle::create(res.m_strPlist, res.m_strFrame, shell) : nullptr;
    if (!title) {
        engine::log("---CCBattleSmallMenu::UpdateTitle: no title for chapter %s", chapter.m_strID.c_str());
        return;
    }
    const CCMenuAnime* bar = m_pMenuManger->GetTitlePanel();
    title->OnInit(bar ? bar->GetPositionY() : 0.9f * engine::Director::getInstance().getWinSize().height);
    m_pTitle = title;
    AddChild(key, title);
}

// Rebuilds m_vecListButton in the order the chapter names its stages. The list is emptied first,
// so an unknown chapter leaves an empty list and not the previous chapter's cards. Stage ids
// without a usable card are logged and skipped.
void CCBattleSmallMenu::LoadMapLevel() {
    m_vecListButton.clear();
    const CMapLevelTable* chapter = SelectedChapterRow();
    if (!chapter) {
        engine::log("---CCBattleSmallMenu::LoadMapLevel: no chapter \"%s\"",
                    GameInfo::s_gameInfo.m_strSelChapter.c_str());
        return;
    }
    UpdateTitle(*chapter, kTitleKey);
    const double level = GameInfo::s_gameInfo.m_userInfo.m_dLevel;
    for (const std::string& id : CCBattleBigMenu::StageIdsOf(*chapter)) {
        SSmallMapLevInfo* stage = FindMapInfo(id);
        CCPaperStageButton* card = stage ? m_mapCard[stage] : nullptr;
        if (!card) {
            engine::log("---CCBattleSmallMenu::LoadMapLevel: chapter %s names a stage %s without a row",
                        chapter->m_strID.c_str(), id.c_str());
            continue;
        }
        const int n = SSmallMapLevInfo::StageNumber(stage->m_strUnlockId);
        // Listing needs progress alone, unlocking needs progress and level. With progress 5, a
        // stage whose unlock number is 4 is listed and one with 5 is not. If the listed one needs
        // level 10, a level 8 player sees it with its lock, and at level 10 the lock goes. Nothing
        // here locks a stage again.
        if (stage->m_byLocked && n < m_nStageProgress && level >= stage->m_nUnlockLevel) {
            stage->m_byLocked = 0;
            card->SetChange(true);
        }
        if (n < m_nStageProgress) m_vecListButton.push_back(card);
    }
}

// Sets each part of the card from the lock state and the player's grade. Grade 0 on an open stage
// shows the new mark, grade 1 shows neither mark nor stars, and grade 2 or more shows one star
// fewer than the grade, so grade 4 gives three.
void CCBattleSmallMenu::ShowCard(SSmallMapLevInfo& stage, CCPaperStageButton* card, bool withLock) {
    popup_parts::Show(static_cast<CCMenuAnime*>(card), true);
    ShowPart(card, "NameFont", true);
    const bool locked = withLock && stage.m_byLocked;
    ShowPart(card, "LockPaper", locked);
    ShowPart(card, "LockLev", locked);
    const int grade = GameInfo::s_gameInfo.GetEvaluate(stage.m_strId);
    const bool fresh = !locked && grade == 0;
    auto* newMark = dynamic_cast<CCMenuAnime*>(card ? card->GetChild("New") : nullptr);
    // Read before the mark is shown below, since afterwards it could not be told whether the mark
    // had just appeared. The animation starts only on that change, so showing a card again does
    // not restart it.
    const bool wasNew = newMark && newMark->IsShown();
    ShowPart(card, "New", fresh);
    if (withLock) {
        ShowPart(card, "Evaluate", fresh);
        ShowPart(card, "EvaluateFlash", fresh);
        if (fresh && !wasNew) CCBattleBigMenu::RunNewMarks(card);
    } else if (fresh && !wasNew && newMark) {
        newMark->OnButtonFadeIn(kNewFadeSeconds);
    }
    if (auto* star = dynamic_cast<CCLabelAtlasStar*>(card ? card->GetChild("Star") : nullptr))
        star->SetStarCount(grade - 1);
    ShowPart(card, "Star", !locked && grade >= 2);
}

// Touches only the listed cards. Cards left from another chapter are not hidden here, so OnHide
// has to run between two chapters, as OnMoveOut sees to.
void CCBattleSmallMenu::OnShow() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBack), true);
    popup_parts::Show(static_cast<CCMenuAnime*>(GetTopTitle()), true);
    for (CCListButton* row : m_vecListButton)
        if (SSmallMapLevInfo* stage = FindMapInfo(row)) ShowCard(*stage, m_mapCard[stage], true);
}

// Goes through all cards, not just the listed ones, so it does not depend on what the list holds
// now. Hiding the new marks also makes ShowCard play their animation again on the next visit.
void CCBattleSmallMenu::OnHide() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBack), false);
    popup_parts::Show(static_cast<CCMenuAnime*>(GetTopTitle()), false);
    for (auto& entry : m_mapCard) {
        if (!entry.second) continue;
        for (const char* key :
             {"NameFont", "LockPaper", "LockLev", "New", "Star", "Evaluate", "EvaluateFlash"})
            ShowPart(entry.second, key, false);
        popup_parts::Show(static_cast<CCMenuAnime*>(entry.second), false);
    }
}

// The order matters: LoadMapLevel compares against the progress refreshed here, and both OnShow
// and the shared list take the cards it has collected.
void CCBattleSmallMenu::OnMoveIn() {
    GameInfo& model = GameInfo::s_gameInfo;
    m_bShown = true;
    m_byResend = 0;
    model.m_strCurStageMenu = m_strMenuId;
    m_nStageProgress = static_cast<int>(model.m_userInfo.m_dStageProgress);
    if (m_pBack)
        m_pBack->SetChangeMenuId(model.m_strCurMapMenu.empty() ? CCBattleBigMenu::kMenuId
                                                               : model.m_strCurMapMenu);
    LoadMapLevel();
    OnShow();
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCBattleSmallMenu::OnMoveOut() {
    m_bShown = false;
    OnHide();
    if (m_pLevWatch) m_pLevWatch->OnMoveOut();
    m_warnings.Close();
}

void CCBattleSmallMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pLevWatch) m_pLevWatch->FixedUpdate();
    if (m_pCleanOut) m_pCleanOut->FixedUpdate();
}

// Selects the stage and opens the level popup on it; a null stage does nothing, so callers may
// pass a failed lookup. With setSweep the sweep option follows the player's record and is off
// without one; otherwise the popup keeps its last setting.
void CCBattleSmallMenu::OpenStage(SSmallMapLevInfo* stage, bool setSweep) {
    if (!stage || !m_pLevWatch) return;
    GameInfo& model = GameInfo::s_gameInfo;
    m_strSelectId = stage->m_strId;
    // The selection is kept twice: m_strSelectId goes into the requests and the limit check, the
    // model's copy is what UpdateInfo looks up when the battle starts.
    model.m_strSelStage = stage->m_strId;
    if (setSweep) {
        const SUserSmallMapInfo* own = model.FindSmallMapInfo(stage->m_strId);
        m_pLevWatch->setShowCleanOut(own && own->m_bySweep == 1);
    }
    m_pLevWatch->UpdateLevInfo(stage);
    m_pLevWatch->OnMoveIn();
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

void CCBattleSmallMenu::OnSelect(void* sender) {
    OpenStage(FindMapInfo(sender), false);
}

// Tells whether the entries are used up, and as a side effect stores the title and text keys that
// callers show next. The keys are set even when the answer is false; a map without a row in
// kLimitKeys leaves them as they were.
bool CCBattleSmallMenu::isBattleLimit() {
    GameInfo& model = GameInfo::s_gameInfo;
    const std::string map = m_pBack ? m_pBack->GetTargetId() : CCBattleBigMenu::kMenuId;
    for (const SLimitKeys& keys : kLimitKeys) {
        if (map != keys.map) continue;
        m_strLimitTitle = keys.title;
        m_strLimitText = keys.text;
    }
    if (const SUserBigMapInfo* chapter = model.FindBigMapInfo(model.m_strSelChapter))
        if (chapter->m_byExtra) return chapter->m_byUsed >= chapter->m_byAllowed;
    const SUserSmallMapInfo* own = model.FindSmallMapInfo(m_strSelectId);
    return own && own->m_byExtra && own->m_byUsed >= own->m_byAllowed;
}

bool CCBattleSmallMenu::ShowBagFull() {
    return stage_requests::ShowBagFull(m_pMenuManger);
}

// Checks in turn the grade, the entry limit, room in the bag and the sweep count, and stops at the
// first failure so that only one box appears. The limit check reads m_strSelectId and not the
// stage passed, so both have to mean the same stage.
bool CCBattleSmallMenu::CheckSweep(const SSmallMapLevInfo& stage) {
    GameInfo& model = GameInfo::s_gameInfo;
    if (model.GetEvaluate(stage.m_strId) != kSweepGrade) {
        m_warnings.Show(kSweepStars);
        return false;
    }
    if (isBattleLimit()) {
        m_warnings.Show(m_strLimitTitle, m_strLimitText);
        return false;
    }
    if (ShowBagFull()) return false;
    if (model.m_userInfo.m_dBattleClear <= 0) {
        m_warnings.Show(kSweepCard);
        return false;
    }
    return true;
}

bool CCBattleSmallMenu::CheckBattle(const SSmallMapLevInfo& stage) {
    // Power equal to the cost is enough: a stage costing 6 can be started with exactly 6.
    if (GameInfo::s_gameInfo.m_userInfo.m_nPower < stage.m_nActionPonit) {
        m_warnings.Show(kPower, true);
        return false;
    }
    if (isBattleLimit()) {
        m_warnings.Show(m_strLimitTitle, m_strLimitText);
        return false;
    }
    return !ShowBagFull();
}

// Finds out which widget was pressed by trying each in turn; warning boxes come first, then the
// popups, then the cards, and what is left goes to the base class. The two boxes whose OK leads to
// another menu have to be tested before the general warning handler, which would otherwise take
// the press and end there.
void CCBattleSmallMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (m_warnings.IsOpen() && m_warnings.GetTitleKey() == kPower.title &&
        (m_warnings.IsOk(sender) || m_warnings.IsCancel(sender))) {
        // The choice is taken before the box handles the press, so it does not depend on what the
        // box does to its state.
        const bool ok = m_warnings.IsOk(sender);
        m_warnings.OnEnded(sender);
        if (ok) ChangeToMenu(kJade);
        return;
    }
    if (m_warnings.IsOk(sender) && m_warnings.GetTitleKey() == kAccount.title) {
        m_warnings.OnEnded(sender);
        if (m_pMenuManger) m_pMenuManger->OnButtonClick(kParty);
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    if (m_pCleanOut && m_pCleanOut->IsOkButton(sender)) {
        m_pCleanOut->OnMoveOut();
        return;
    }
    if (m_pLevWatch && sender == m_pLevWatch->GetCloseButton()) {
        m_pLevWatch->OnMoveOut();
        return;
    }
    if (m_pLevWatch && sender == m_pLevWatch->GetSweepButton()) {
        // The stage is fetched before the popup moves out, and the popup goes first so that a
        // warning from the check does not share the screen with it.
        const SSmallMapLevInfo* stage = m_pLevWatch->GetStage();
        m_pLevWatch->OnMoveOut();
        if (stage && CheckSweep(*stage)) SendBattleClearOut();
        return;
    }
    if (m_pLevWatch && sender == m_pLevWatch->GetBattleButton()) {
        const SSmallMapLevInfo* stage = m_pLevWatch->GetStage();
        if (stage) {
            // Selects the popup's stage again, so the limit check, the request and UpdateInfo all
            // refer to the stage the player was looking at.
            m_strSelectId = stage->m_strId;
            GameInfo::s_gameInfo.m_strSelStage = stage->m_strId;
        }
        m_pLevWatch->OnMoveOut();
        if (stage && CheckBattle(*stage)) SendBattleBegin();
        return;
    }
    if (SSmallMapLevInfo* stage = FindMapInfo(sender)) {
        OpenStage(stage, true);
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

void CCBattleSmallMenu::OnRecvPacket(SocketPacket* packet) {
    // Answers that arrive while another menu is current are dropped, so a late one cannot start a
    // battle or open a box from here.
    if (!packet || !m_pMenuManger || m_pMenuManger->GetCurMenuId() != m_strMenuId) return;
    if (packet->GetCommand() == kCmdBattleBegin)
        RecvBattleBegin(packet);
    else if (packet->GetCommand() == kCmdCleanOut)
        RecvBattleClearOut(packet);
}

// The resend flag travels in the packet: 0 for the first request after moving in, 1 once a request
// has been sent. A send that does not succeed leaves it unchanged, and OnMoveIn sets it back to 0.
void CCBattleSmallMenu::SendBattleBegin() {
    SocketPacket* packet = stage_requests::BattleBegin(m_byResend, m_strSelectId);
    if (SendWithRepeat(packet, &CCBattleSmallMenu::SendBattleBegin) == ESendResult::kSent) m_byResend = 1;
}

void CCBattleSmallMenu::RecvBattleBegin(SocketPacket* packet) {
    AnswerReader in(*packet, "CCBattleSmallMenu::RecvBattleBegin");
    const uint8_t status = in.Status();
    switch (status) {
        case kStatusOk: {
            uint8_t autoFlag = 0;
            in >> autoFlag;
            // Checked before the flag is used, so a truncated answer shows the error box and
            // leaves the model untouched.
            if (!in) {
                m_warnings.ShowError();
                return;
            }
            GameInfo::s_gameInfo.m_bAutoAllowed = autoFlag != 0;
            // Has to come before the scene change, because it puts the stage and the generals for
            // the battle into the model.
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
            // Called for its side effect only, to have texts for the box when no limit check has
            // run yet; the result is not used.
            if (m_strLimitTitle.empty()) isBattleLimit();
            m_warnings.Show(m_strLimitTitle, m_strLimitText);
            return;
        default:
            m_warnings.Show(kAccount);
            return;
    }
}

// Prepares the model for the battle scene. The stage is looked up in the menu registered under
// kMenuId first and then in this one. If neither knows it, that is logged and m_strBattleStageId
// keeps its former value.
void CCBattleSmallMenu::UpdateInfo() {
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& user = model.m_userInfo;
    CCBattleSmallMenu* list = this;
    if (m_pMenuManger)
        if (auto* small = dynamic_cast<CCBattleSmallMenu*>(m_pMenuManger->GetGameMenu(kMenuId))) list = small;
    const SSmallMapLevInfo* stage = list->FindMapInfo(model.m_strSelStage);
    if (!stage) stage = FindMapInfo(model.m_strSelStage);
    if (stage) {
        model.m_strBattleStageId = stage->m_strBattleId;
    } else {
        engine::log("---CCBattleSmallMenu::UpdateInfo: no stage \"%s\"", model.m_strSelStage.c_str());
    }
    const std::vector<const SUserGeneralInfo*> generals = stage_requests::FillBattleGenerals(model);
    // The total is only logged: a player with 500 and two generals with 300 and 200 give 1000.
    // Empty slots are null and are skipped, while the logged index stays the slot's number.
    int hp = user.m_nHp;
    for (const SUserGeneralInfo* general : generals)
        if (general) hp += general->GetHp();
    engine::log("----------------BattleBegin--------------");
    engine::log("hp = %d", hp);
    for (size_t i = 0; i < generals.size(); ++i)
        if (generals[i])
            engine::log("general[%d] id = %s, name = %s hp = %d", static_cast<int>(i),
                        generals[i]->m_strGeneralId.c_str(), generals[i]->m_strName.c_str(),
                        generals[i]->GetHp());
    engine::log("-----------------------------------------");
}

void CCBattleSmallMenu::SendBattleClearOut() {
    SocketPacket* packet = stage_requests::CleanOut(m_strSelectId);
    if (SendWithRepeat(packet, &CCBattleSmallMenu::SendBattleClearOut) == ESendResult::kSent) m_byResend = 1;
}

void CCBattleSmallMenu::RecvBattleClearOut(SocketPacket* packet) {
    AnswerReader in(*packet, "CCBattleSmallMenu::RecvBattleClearOut");
    const uint8_t status = in.Status();
    if (status == kStatusOk) {
        // ShowCleanOut reads the rest of the answer and fills the result popup; when it reports
        // failure, the error box appears instead.
        if (!stage_requests::ShowCleanOut(in, m_pMenuManger, m_pCleanOut)) m_warnings.ShowError();
        return;
    }
    if (status == kStatusPower) {
        m_warnings.Show(kPower, true);
    } else if (status == kStatusQuiet) {
        // The status that battle begin passes over silently stands for the used-up limit in a
        // sweep answer, so the two handlers cannot share one switch. The texts are fetched first
        // if no limit check has set them.
        if (m_strLimitTitle.empty()) isBattleLimit();
        m_warnings.Show(m_strLimitTitle, m_strLimitText);
    } else {
        m_warnings.Show(kAccount);
    }
}
