/*
 * Runs the list of campaign chapters, with a card for each chapter row of the map table. Init
 * builds chapters and cards once; CheckAddMapLevel then unlocks and lists them from the user's
 * stage records, and ShowCard picks the parts each card shows. A tap on a card's box opens the
 * reward popup, and its claim button sends a request whose answer replaces the chapter records and
 * resets that box. Cards and box states are keyed by the chapter's address, so a chapter must stay
 * where it was allocated.
 */
#include "menu/campaign/CCBattleBigMenu.h"

#include <cstdlib>

#include "battle/hud/BattleUIManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "menu/effects/CCMenuFlash.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCMapTabs.h"
#include "menu/campaign/SSmallMapLevInfo.h"
#include "menu/panels/UITable.h"
#include "menu/popups/CCBigStageReward.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/ResFactory.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasRT.h"
#include "ui/numbers/CCLabelAtlasNDM.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStage";
const char kBoxFrame[] = "StageRewardPanelBox.png";
const char kBoxEmptyFrame[] = "StageRewardPanelBoxEmpty.png";
const char kBoxJumpRow[] = "StageRewardPanelBoxJump";  // the Animation row of the jump
const char kNewSheet[] = "NewStage";
const engine::Color3B kNameColour(202, 156, 102);
const engine::Color3B kWhite(255, 255, 255);
constexpr float kLookWidth = 1.44f, kLookHeight = 1.2f;  // the box's touch area, of the box's size
constexpr int kStageCountDigits = 3;
// OnHide switches off the card parts named here. A part added in MakeCard or InitMapPaperStage
// needs its key in this list to be hidden with the others.
const char* const kParts[] = {"NameFont",  "Star",          "StageStarCount", "New",
                              "Evaluate",  "EvaluateFlash", "LookButton",     "LookButton_Default",
                              "LockPaper", "LockLev",       "EventIcon",      "LeftTime"};

SLabelAtlasInfo Font(const char* map, uint32_t w, uint32_t h, uint32_t start) {
    SLabelAtlasInfo info;
    info.strMapFile = map;
    info.itemWidth = w;
    info.itemHeight = h;
    info.startChar = start;
    return info;
}

// Finds the child's type by casts, because each kind of widget is shown through a different call.
// A missing card or key is ignored, and a child of another type is left as it is.
void ShowPart(CCTransform* card, const char* key, bool show) {
    CCTransform* part = card ? card->GetChild(key) : nullptr;
    if (!part) return;
    if (auto* anime = dynamic_cast<CCMenuAnime*>(part)) popup_parts::Show(anime, show);
    if (auto* label = dynamic_cast<CCFontShadowEx*>(part)) popup_parts::Show(label, show);
    if (auto* atlas = dynamic_cast<CCLabelAtlasEx*>(part)) popup_parts::Show(atlas, show);
    if (auto* area = dynamic_cast<CCEmptyButtonCB*>(part)) show ? area->OnShow() : area->OnHide();
}

void SetText(CCTransform* card, const char* key, const std::string& text) {
    if (!card) return;
    if (auto* label = dynamic_cast<CCFontShadowEx*>(card->GetChild(key))) label->SetString(text);
}

// Null for no card, no such child or a child of another type, so callers need a single test.
template <class T>
T* PartOf(CCTransform* card, const char* key) {
    return card ? dynamic_cast<T*>(card->GetChild(key)) : nullptr;
}

// Loops the frames on the picture's sprite, 0.05 s each; nothing when there are none.
void Loop(CCMenuAnime* part, engine::Animation* frames) {
    engine::Sprite* sprite = part ? part->GetSprite() : nullptr;
    if (!sprite || !frames || frames->getFrames().empty()) return;
    // A loop started earlier would otherwise run on beside the new one, both setting frames on the
    // same sprite.
    sprite->stopAllActions();
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
}
}  // namespace

const SStatusWarning CCBattleBigMenu::kStarNotEnough = {kRewardStars, "MainPanelStageStarNotEnough",
                                                        "SpecializationWarning_0084"};
const SStatusWarning CCBattleBigMenu::kRewardGot = {kRewardTaken, "MainPanelBigStageReward",
                                                    "SpecializationWarning_0104"};

CCBattleBigMenu* CCBattleBigMenu::create(MenuManger* manager) {
    auto* menu = new CCBattleBigMenu();
    menu->Init(manager);
    return menu;
}

CCBattleBigMenu::CCBattleBigMenu() {
    m_strMenuId = kMenuId;
}

CCBattleBigMenu::~CCBattleBigMenu() {
    engine::log("--------------------------CCBattleBigMenu::~CCBattleBigMenu");
    // Comes first: ShowMapLevel gave these cards to the manager's list, which has to let go of
    // them before they are deleted.
    TakeRowsFromSharedList();
    // Deletes through the map because it holds the cards that were never listed as well. A chapter
    // without a card has a null entry, which delete accepts.
    for (auto& entry : m_mapCard) delete entry.second;
    m_vecListButton.clear();  // the cards, deleted above
    delete m_pTable;
    delete m_pPaper;
    delete m_pReward;
    delete m_pFlash;
}

void CCBattleBigMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    // The position in this array is the event kind, so kind 2 gets the third picture.
    const char* const icons[kEventKinds] = {"FrameStagePaper2Exp.png", "FrameStagePaper2Power.png",
                                            "FrameStagePaper2Gold.png"};
    // InitMapPaperStage builds each card's event icon from entry 0, so the entries are filled in
    // before it runs.
    for (int kind = 0; kind < kEventKinds; ++kind) {
        m_resEventIcon[kind].m_strPlist = kSheet;
        m_resEventIcon[kind].m_strFrame = icons[kind];
    }
    // Has to be set before CheckAddMapLevel, which compares it with the unlock number of each
    // chapter.
    m_nStageProgress = static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dStageProgress);
    InitMapPaperStage();
    CheckAddMapLevel(true);
    OnHide();
}

// Splits the row's second scene cell at the semicolons and puts kStagePrefix before each piece, so
// "101;102" gives two ids in that order. A row with fewer than two cells has no stages.
// IsMapInfoToLastSmallId relies on the order being kept.
std::vector<std::string> CCBattleBigMenu::StageIdsOf(const CMapLevelTable& chapter) {
    std::vector<std::string> ids;
    if (chapter.m_vecOnChangeScene.size() < 2) return ids;
    for (const std::string& number : SplitString(chapter.m_vecOnChangeScene[1], ';', true))
        ids.push_back(kStagePrefix + number);
    return ids;
}

// Walks the table and rebuilds the stage ids of each chapter row it meets, so a call is not cheap.
// The first chapter that names the stage wins; rows of another battle type are passed over.
const CMapLevelTable* CCBattleBigMenu::FindMapInfoToSmallId(const std::string& stageId) {
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = dynamic_cast<const CMapLevelTable*>(entry.second);
        if (!row || row->m_strBattleType != kChapterType) continue;
        for (const std::string& id : StageIdsOf(*row))
            if (id == stageId) return row;
    }
    return nullptr;
}

// False for a stage that no chapter names. Last means last in the table cell, not the highest
// number: with "3;5;4" it is the stage made from 4.
bool CCBattleBigMenu::IsMapInfoToLastSmallId(const std::string& stageId) {
    const CMapLevelTable* chapter = FindMapInfoToSmallId(stageId);
    if (!chapter) return false;
    const std::vector<std::string> ids = StageIdsOf(*chapter);
    return !ids.empty() && ids.back() == stageId;
}

SBigMapLevInfo CCBattleBigMenu::MakeChapter(const CMapLevelTable& row) {
    SBigMapLevInfo info;
    info.m_strId = row.m_strID;
    info.m_strName = CGameTable::s_gameTable.FindLanguage(row.m_strSurname);
    info.m_strType = row.m_strBattleType;
    info.m_strUnlockId = row.m_strUnlock;
    info.m_nUnlockLevel = row.m_nUnlock;
    // Starts locked even when the user already meets the terms. CheckAddMapLevel opens it and
    // switches on the card's change flag in the same step.
    info.m_byLocked = 1;
    info.m_resPicture = row.m_resResources;
    info.m_vecStageId = StageIdsOf(row);
    info.m_nMaxStar = row.m_nMaxStar;
    // A cell is a type and an id joined by a semicolon: "2;5001" gives type 2 and id "5001". A
    // cell with one piece or three is skipped, so the reward list can be shorter than the row's.
    for (const std::string& cell : row.m_vecStarReward) {
        const std::vector<std::string> parts = SplitString(cell, ';', false);
        if (parts.size() != 2) continue;
        SRewardItemInfo reward;
        reward.m_byType = static_cast<uint8_t>(std::atoi(parts[0].c_str()));
        reward.m_strId = parts[1];
        info.m_vecStarReward.push_back(reward);
    }
    return info;
}

// Makes a card with the parts that do not depend on the user, its name and its new mark, and
// leaves the others to the caller. Without a manager, a list layer or a picture it returns null,
// which callers have to allow for. The card starts at kHideOffset with its change flag off.
CCPaperStageButton* CCBattleBigMenu::MakeCard(const SBigMapLevInfo& chapter, const CMapLevelTable& row,
                                              const char* ownerId, const char* frame) {
    CCGameLayer* list = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    CCPaperStageButton* card = list ? CCPaperStageButton::create(kSheet, frame, list) : nullptr;
    if (!card) return nullptr;
    card->SetManager(m_pMenuManger);
    card->SetOwnerId(ownerId);
    card->SetTargetId(row.m_vecOnChangeScene.empty() ? "" : row.m_vecOnChangeScene[0]);
    card->SetChange(false);
    card->SetPosition(0, CCTransform::kHideOffset);
    // Sizes and places are shares of the card: at 400 by 100 the name gets 280 by 60 and the new
    // mark sits at 140, 20.
    const float w = card->GetWidth(), h = card->GetHeight();
    if (CCFontShadowEx* name = popup_parts::MakeLabel(chapter.m_strName, 32, engine::Size(0.7f * w, 0.6f * h),
                                                      kNameColour, list))
        popup_parts::Keep<CCTransform>(card, "NameFont", name);
    if (CCMenuAnime* fresh = CCMenuAnime::create(kSheet, "FrameStagePaperNew.png", list, false)) {
        fresh->SetLocalPos(0.35f * w, 0.2f * h);
        popup_parts::Keep<CCTransform>(card, "New", fresh);
    }
    return card;
}

// Builds the tab strip, the counter, the reward popup and then a chapter with its card for each
// chapter row. A layer or picture that is missing leaves out its own part and what hangs on it,
// and the rest is still built. Meant to run once, as it appends to m_vecChapter without clearing
// it.
void CCBattleBigMenu::InitMapPaperStage() {
    CCGameLayer* list = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_500) : nullptr;
    CCGameLayer* shell = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pTable = CCMapTabs::Create(this, m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_10) : nullptr);
    if (shell && (m_pPaper = CCMenuAnime::create("MainBag", "MainBagPaper.png", shell, false))) {
        m_pPaper->SetPosition(win.width * 0.2f, win.height * 0.8f);
        m_pPaper->SetZOrder(1);
        m_pStageCount = popup_parts::Keep(
            m_pPaper, "StageCount",
            CCLabelAtlasNDM::create(Font("BagTagNum", 20, 30, '/'), "/", shell, kStageCountDigits));
        if (m_pStageCount) m_pStageCount->SetShowZero(false, false);
    }
    // Tutorial and lock paths name the tab strip and the bag panel by these keys.
    if (m_pTable) AddChild("UITable", m_pTable);
    if (m_pPaper) AddChild("CCBattleBigMenu_Paper", m_pPaper);
    m_pReward = CCBigStageReward::create(this);
    AddChild("BigStageRewardPopUp", m_pReward);
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = dynamic_cast<const CMapLevelTable*>(entry.second);
        if (!row || row->m_strBattleType != kChapterType) continue;
        // Each chapter has its own allocation, so growth of the vector does not move it; m_mapCard
        // and m_mapBox use its address as their key.
        m_vecChapter.push_back(std::make_unique<SBigMapLevInfo>(MakeChapter(*row)));
        const SBigMapLevInfo& chapter = *m_vecChapter.back();
        CCPaperStageButton* card = MakeCard(chapter, *row, kMenuId, "FrameStageBigPaper.png");
        // Entered even when the card is null. The chapter then still counts in the total under the
        // paper, and code that looks up a card has to test it.
        m_mapCard[&chapter] = card;
        m_mapBox[&chapter] = kBoxShut;
        if (!card) continue;
        const float w = card->GetWidth(), h = card->GetHeight();
        // Icon 0 stands in until CheckAddMapLevel sets the picture for the event's kind.
        if (CCMenuAnime* icon = CCMenuAnime::create(m_resEventIcon[0], list, false)) {
            icon->SetLocalPos(-0.4f * w, 0.25f * h);
            popup_parts::Keep<CCTransform>(card, "EventIcon", icon);
        }
        if (CCLabelAtlasRT* left = CCLabelAtlasRT::create(Font("PaperTimeNum", 16, 20, ','), list)) {
            left->SetLocalPos(-0.4f * w, 0);
            popup_parts::Keep<CCTransform>(card, "LeftTime", left);
        }
        for (const char* key : {"Evaluate", "EvaluateFlash"})
            if (CCMenuAnime* mark =
                    CCMenuAnime::create("MainUnderlyingFlash", "MainUnderlyingFlashWhite.png", list, false))
                popup_parts::Keep<CCTransform>(card, key, mark);
        if (CCMenuAnime* star = CCMenuAnime::create(kSheet, "FrameStagePaperStar.png", list, false)) {
            star->SetLocalPos(-0.3f * w, -0.25f * h);
            popup_parts::Keep<CCTransform>(card, "Star", star);
        }
        if (CCFontShadowEx* count = popup_parts::MakeLabel("", 30, engine::Size(150, 30), kWhite, list)) {
            count->SetHorizontalAlignment(0);
            count->SetLocalPos(-0.15f * w, -0.25f * h);
            popup_parts::Keep<CCTransform>(card, "StageStarCount", count);
        }
        if (CCMenuAnime* box = CCMenuAnime::create(kSheet, kBoxFrame, list, false)) {
            box->SetLocalPos(0.35f * w, -0.2f * h);
            box->SetLocalZOrder(1);
            if (popup_parts::Keep<CCTransform>(card, "LookButton", box)) {
                // A box of 100 by 80 gets an area of 144 by 96, so a touch slightly outside the
                // picture still counts.
                const engine::Size size(kLookWidth * box->GetWidth(), kLookHeight * box->GetHeight());
                if (CCEmptyButtonCB* area = CCEmptyButtonCB::create(list, size)) {
                    // The area takes the touch, not the box, which is created untouchable.
                    // FindLevInfo later finds the chapter by comparing the sender with the child
                    // kept as LookButton_Default, so that key must match.
                    area->SetCallFuncO<CCGameMenu, void>(this, &CCGameMenu::OnEndedT);
                    area->SetLocalPos(0.35f * w, -0.2f * h);
                    area->SetLocalZOrder(2);
                    popup_parts::Keep<CCTransform>(card, "LookButton_Default", area);
                }
            }
        }
        if (CCMenuAnime* lock = CCMenuAnime::create(kSheet, "FrameStagePaperLock.png", list, false)) {
            // Orders 3 and 4 put the lock above the box at 1 and its area at 2, and the level
            // number above the lock.
            lock->SetLocalZOrder(3);
            if (popup_parts::Keep<CCTransform>(card, "LockPaper", lock)) {
                if (CCLabelAtlasNumber* lev = CCLabelAtlasNumber::create(Font("BagTagNum", 20, 30, '/'), list,
                                                                         kStageCountDigits, false)) {
                    // The level comes from the table and not from the user, so setting it once is
                    // enough.
                    lev->SetValue(chapter.m_nUnlockLevel);
                    lev->SetLocalZOrder(4);
                    popup_parts::Keep<CCTransform>(card, "LockLev", lev);
                }
            }
        }
    }
    if (CCGameLayer* top = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_10) : nullptr) {
        if ((m_pFlash = CCMenuAnime::create("GameReward", "RewardPanelFlashGot.png", top, false))) {
            m_pFlash->SetPosition(win.width * 0.5f, win.height * 0.5f);
            // Out of sight until RunGetSuccedd plays it after a claim.
            m_pFlash->OnHide();
        }
    }
}

// Gives stars won and stars to win, such as "12/30", or "0/30" when the user has no record of the
// chapter. ShowCard splits the text at the slash again, so a change of format has to be made in
// both places.
std::string CCBattleBigMenu::StarText(const SBigMapLevInfo& chapter) const {
    const SUserBigMapInfo* own = GameInfo::s_gameInfo.FindBigMapInfo(chapter.m_strId);
    return std::to_string(own ? own->m_byState : 0) + "/" + std::to_string(chapter.m_nMaxStar);
}

// Finds the lowest grade among the chapter's stages, passing over negative ones: 3, -1 and 2 give
// 2. kNoGrade is both the starting bound and the result when no grade lies below it. A result of 0
// lets ShowCard mark an open chapter as new.
int CCBattleBigMenu::CheckBigEvaluate(const SBigMapLevInfo& chapter) {
    int lowest = kNoGrade;
    for (const std::string& id : chapter.m_vecStageId) {
        const int grade = GameInfo::s_gameInfo.GetEvaluate(id);
        if (grade >= 0 && grade < lowest) lowest = grade;
    }
    return lowest;
}

// Guards against listing a card twice, as CheckAddMapLevel meets the same chapter once for each of
// its stage records.
bool CCBattleBigMenu::IsListed(const CCPaperStageButton* card) const {
    for (const CCListButton* b : m_vecListButton)
        if (b == card) return true;
    return false;
}

// Loop does nothing without a sprite, so ShowCard makes the three marks visible before it calls
// this.
void CCBattleBigMenu::RunNewMarks(CCPaperStageButton* card) {
    if (CCMenuAnime* fresh = PartOf<CCMenuAnime>(card, "New")) fresh->OnButtonFadeIn(0.3f);
    ResFactory* res = ResFactory::Instance();
    Loop(PartOf<CCMenuAnime>(card, "Evaluate"),
         res->CreateAnim(kNewSheet, "NewStageArrow", 0, 0, 1, kFrameSeconds));
    Loop(PartOf<CCMenuAnime>(card, "EvaluateFlash"),
         res->CreateAnim(kNewSheet, "NewStageFlash", 0, 0, 1, kFrameSeconds));
}

// Ages the event a chapter already has, or takes one from the user's data when it has none. An
// event that has run out is cleared and the call returns, so a following one waits for the next
// call.
void CCBattleBigMenu::CheckEventMapInfo(SBigMapLevInfo& chapter) {
    const uint64_t now = QvoTimeUtil::GetTickCount();
    if (!chapter.m_strEventId.empty()) {
        if (chapter.m_ullEventEnd <= now) {
            chapter.m_nSecondsLeft = 0;
            chapter.m_nEventKind = kNoEvent;
            chapter.m_ullEventEnd = 0;
            chapter.m_strEventId.clear();
        } else {
            // Whole seconds, rounded down: 90500 ms left gives 90. The test above keeps the
            // unsigned difference from wrapping.
            chapter.m_nSecondsLeft = static_cast<int>((chapter.m_ullEventEnd - now) / 1000);
        }
        return;
    }
    const SEventBigMapInfo* event = GameInfo::s_gameInfo.m_userInfo.GetEventStageDef(chapter.m_strId);
    if (!event || event->m_strChapterId != chapter.m_strId) return;
    chapter.m_strEventId = event->m_strId;
    chapter.m_nEventKind = event->m_nKind;
    // Turns the event's duration into an end on the tick clock, so later calls count down without
    // the record. The value is widened before the product, since 5000000 seconds make 5000000000
    // ms, more than 32 bits hold.
    chapter.m_ullEventEnd = now + static_cast<uint64_t>(event->m_unSeconds) * 1000;
    chapter.m_nSecondsLeft = static_cast<int>(event->m_unSeconds);
}

// Brings the cards in line with the user's records: first the star text of each card, then the
// event, grade, lock and list place of each chapter that has a stage record. Init passes true,
// which leaves the current map menu alone; ShowMapLevel passes false. Repeated calls only add
// here: no chapter is locked again and no card leaves the list.
void CCBattleBigMenu::CheckAddMapLevel(bool initial) {
    GameInfo& model = GameInfo::s_gameInfo;
    for (auto& entry : m_mapCard) SetText(entry.second, "StageStarCount", StarText(*entry.first));
    if (!initial) model.m_strCurMapMenu = kMenuId;
    const double level = model.m_userInfo.m_dLevel;
    // Goes by stage records, so a chapter without one is neither unlocked nor listed, whatever the
    // user's level.
    for (const SUserSmallMapInfo& stage : model.m_userInfo.m_mapInfo.m_vecSmall) {
        const CMapLevelTable* row = FindMapInfoToSmallId(stage.m_strId);
        SBigMapLevInfo* chapter = row ? FindMapInfo(row->m_strID) : nullptr;
        if (!chapter) continue;
        // The number of the stage that unlocks the chapter, to be compared with the user's
        // progress.
        const int n = SSmallMapLevInfo::StageNumber(chapter->m_strUnlockId);
        CheckEventMapInfo(*chapter);
        chapter->m_nEvaluate = CheckBigEvaluate(*chapter);
        CCPaperStageButton* card = m_mapCard[chapter];
        if (!card) continue;
        // Unlocking needs progress and level, while listing below needs progress alone. With
        // unlock stage 20 and level 15, a user at progress 20 and level 12 gets the card on the
        // list with its lock showing.
        if (chapter->m_byLocked && m_nStageProgress >= n && level >= chapter->m_nUnlockLevel) {
            chapter->m_byLocked = 0;
            card->SetChange(true);
        }
        if (!IsListed(card) && m_nStageProgress >= n) m_vecListButton.push_back(card);
        if (chapter->m_nEventKind != kNoEvent &&
            (chapter->m_nEventKind < 0 || chapter->m_nEventKind >= kEventKinds)) {
            engine::log("---CCBattleBigMenu: event %s of %s has kind %d, its icon and countdown stay hidden",
                        chapter->m_strEventId.c_str(), chapter->m_strId.c_str(), chapter->m_nEventKind);
            // Keeps the index into m_resEventIcon within its bounds. The event id stays set, so
            // CheckEventMapInfo does not read the kind again while the event runs, and the message
            // is logged once for it.
            chapter->m_nEventKind = kNoEvent;
        }
        if (chapter->m_nEventKind != kNoEvent) {
            const SMenuResources& icon = m_resEventIcon[chapter->m_nEventKind];
            if (CCMenuAnime* part = PartOf<CCMenuAnime>(card, "EventIcon"))
                part->ChangeSpriteFrame(icon.m_strPlist, icon.m_strFrame);
            if (CCLabelAtlasRT* left = PartOf<CCLabelAtlasRT>(card, "LeftTime"))
                left->SetSecond(chapter->m_nSecondsLeft);
        } else if (CCLabelAtlasRT* left = PartOf<CCLabelAtlasRT>(card, "LeftTime")) {
            // Ends a countdown left from an earlier event; ShowCard tests IsCounting before it
            // shows the time and the icon.
            left->doEnd();
        }
    }
    // Listed cards against all chapters, those without a card included: 4 listed of 12 are passed
    // as 4 and 12.
    if (m_pStageCount)
        m_pStageCount->SetValue(static_cast<int>(m_vecListButton.size()), static_cast<int>(m_mapCard.size()));
}

SBigMapLevInfo* CCBattleBigMenu::FindMapInfo(const void* card) {
    // Needed because a chapter whose card could not be made holds null in the map and would match
    // a null argument.
    if (!card) return nullptr;
    for (auto& entry : m_mapCard)
        if (entry.second == card) return const_cast<SBigMapLevInfo*>(entry.first);
    return nullptr;
}

SBigMapLevInfo* CCBattleBigMenu::FindMapInfo(const std::string& id) {
    for (auto& chapter : m_vecChapter)
        if (chapter->m_strId == id) return chapter.get();
    return nullptr;
}

CCPaperStageButton* CCBattleBigMenu::FindStageButton(const SBigMapLevInfo* chapter) {
    // Uses find, not the index operator, so that asking for an unknown chapter adds no entry.
    auto it = m_mapCard.find(chapter);
    return it == m_mapCard.end() ? nullptr : it->second;
}

SBigMapLevInfo* CCBattleBigMenu::FindLevInfo(const void* button) {
    // A card without a tap area gives a null child, which a null button would match.
    if (!button) return nullptr;
    for (auto& entry : m_mapCard)
        if (entry.second && entry.second->GetChild("LookButton_Default") == button)
            return const_cast<SBigMapLevInfo*>(entry.first);
    return nullptr;
}

int CCBattleBigMenu::GetBoxState(const SBigMapLevInfo* chapter) const {
    auto it = m_mapBox.find(chapter);
    // A chapter with no entry reads as shut.
    return it == m_mapBox.end() ? kBoxShut : it->second;
}

// Picks the box's state from the user's record: shut while stars are missing, jumping when all are
// won and the reward is open, empty once it is taken. With 30 stars to win, 30 without the reward
// flag gives kBoxJump and 29 gives kBoxShut. The state is stored before the picture is looked for,
// so GetBoxState is right for a chapter without a card too.
void CCBattleBigMenu::ShowBox(const SBigMapLevInfo& chapter, CCPaperStageButton* card) {
    CCMenuAnime* box = PartOf<CCMenuAnime>(card, "LookButton");
    int state = kBoxShut;
    const SUserBigMapInfo* own = GameInfo::s_gameInfo.FindBigMapInfo(chapter.m_strId);
    if (own && own->m_byState == chapter.m_nMaxStar) state = own->m_byReward ? kBoxEmpty : kBoxJump;
    m_mapBox[&chapter] = state;
    if (!box) return;
    // A jump still running would overwrite the frame set on the next line.
    if (engine::Sprite* sprite = box->GetSprite()) sprite->stopAllActions();
    box->ChangeSpriteFrame(kSheet, state == kBoxEmpty ? kBoxEmptyFrame : kBoxFrame);
    if (state != kBoxJump) return;
    const auto* row =
        dynamic_cast<const CAnimationTable*>(CGameTable::s_gameTable.m_Animation.Find(kBoxJumpRow));
    if (!row) {
        engine::log("---CCBattleBigMenu: no animation %s, the box stays still", kBoxJumpRow);
        return;
    }
    Loop(box, ResFactory::Instance()->CreateAnim(kSheet, row->m_strScriptName, 1,
                                                 std::atoi(row->m_strAnimation.c_str()), 1, kFrameSeconds));
}

// Sets which parts of a listed card are visible. The card and its parts are shown before ShowBox
// and RunNewMarks run, because both start their loops on sprites.
void CCBattleBigMenu::ShowCard(SBigMapLevInfo& chapter, CCPaperStageButton* card) {
    popup_parts::Show(static_cast<CCMenuAnime*>(card), true);
    for (const char* key : {"NameFont", "Star", "StageStarCount", "LookButton"}) ShowPart(card, key, true);
    // Every star won (the star text's two numbers agree): the box jumps until the reward is taken.
    const CCFontShadowEx* stars = PartOf<CCFontShadowEx>(card, "StageStarCount");
    // Reads the text on the card, or StarText when it has no star label. "30/30" leads to ShowBox,
    // while "12/30" leaves the box as it was.
    const std::vector<std::string> pieces =
        SplitString(stars ? stars->GetString() : StarText(chapter), '/', false);
    if (pieces.size() == 2 && std::atoi(pieces[0].c_str()) == std::atoi(pieces[1].c_str()))
        ShowBox(chapter, card);
    ShowPart(card, "LookButton_Default", true);
    const bool locked = chapter.m_byLocked != 0;
    ShowPart(card, "LockPaper", locked);
    ShowPart(card, "LockLev", locked);
    // An open chapter counts as new while its lowest grade is 0; the three marks come and go
    // together.
    const bool fresh = !locked && chapter.m_nEvaluate == 0;
    for (const char* key : {"New", "Evaluate", "EvaluateFlash"}) ShowPart(card, key, fresh);
    if (fresh) RunNewMarks(card);
    const CCLabelAtlasRT* left = PartOf<CCLabelAtlasRT>(card, "LeftTime");
    // Icon and countdown are shown as a pair: a running countdown without a usable kind hides
    // both, and so does a kind whose time is up.
    const bool event = left && left->IsCounting() && chapter.m_nEventKind != kNoEvent;
    ShowPart(card, "LeftTime", event);
    ShowPart(card, "EventIcon", event);
}

void CCBattleBigMenu::OnShow() {
    // Cards not yet on the list stay hidden, as Init left them.
    for (CCListButton* row : m_vecListButton)
        if (SBigMapLevInfo* chapter = FindMapInfo(row)) ShowCard(*chapter, m_mapCard[chapter]);
    CCMapTabs::Show(m_pTable, kMenuId);
    popup_parts::Show(m_pPaper, true);
    popup_parts::Show(m_pStageCount, true);
}

// Goes through all cards, listed or not, and hides the parts before the card itself. The reward
// popup and the warnings are not touched here.
void CCBattleBigMenu::OnHide() {
    for (auto& entry : m_mapCard) {
        if (!entry.second) continue;
        for (const char* key : kParts) ShowPart(entry.second, key, false);
        popup_parts::Show(static_cast<CCMenuAnime*>(entry.second), false);
    }
    if (m_pTable) m_pTable->OnHide();
    popup_parts::Show(m_pPaper, false);
    popup_parts::Show(m_pStageCount, false);
}

void CCBattleBigMenu::ShowMapLevel() {
    // Comes before OnShow, which shows just the cards this call has put on the list.
    CheckAddMapLevel(false);
    m_nStageProgress = static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dStageProgress);
    OnShow();
    if (m_pTable) m_pTable->SetBigState(UITable::kLeft);
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCBattleBigMenu::OnMoveIn() {
    engine::log("---CCBattleBigMenu::OnMoveIn");
    if (m_bRefresh)
        SendUpdateMapInfo();
    else
        ShowMapLevel();
}

// Closes the popup and the warnings besides hiding the cards; they would otherwise outlast the
// menu they belong to.
void CCBattleBigMenu::OnMoveOut() {
    OnHide();
    if (m_pReward) m_pReward->OnMoveOut();
    m_warnings.Close();
}

void CCBattleBigMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    // Steps the countdown of each listed card without asking whether the card is shown.
    for (CCListButton* row : m_vecListButton)
        if (CCLabelAtlasRT* left = PartOf<CCLabelAtlasRT>(row, "LeftTime")) left->FixedUpdate();
}

// Tries the possible senders in turn and stops at the first that fits: the popup's close button, a
// warning, a tab, then a box's tap area. Another sender is ignored. The pointer alone decides, and
// targetId is not read.
void CCBattleBigMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (m_pReward && sender == m_pReward->GetCloseButton()) {
        m_pReward->OnMoveOut();
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    if (CCMapTabs::OnTab(this, m_pTable, sender)) return;
    SBigMapLevInfo* chapter = FindLevInfo(sender);
    if (!chapter || !m_pReward) return;
    // The popup gets its chapter before it moves in, and OnSelect reads the same chapter back when
    // the reward is claimed.
    m_pReward->SetStageInfo(*chapter);
    m_pReward->OnMoveIn();
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}

// Serves the popup's claim button and the chapter cards. A claim closes the popup and sends the
// request; a card stores its chapter as the selection, here and in the shared model. The claim
// test returns early, so claiming leaves the selection unchanged.
void CCBattleBigMenu::OnSelect(void* sender) {
    const CRewardPaper* paper = m_pReward ? m_pReward->GetPaper() : nullptr;
    if (paper && sender && sender == paper->GetClaimButton()) {
        m_pReward->OnMoveOut();
        GuideManager::Instance()->DoCurGuide();
        GuideManager::Instance()->TriggerGuide();
        // Read after OnMoveOut, so the popup must keep its chapter when it closes.
        // SendGetBigMapReward takes the id from this member.
        m_strRewardId = m_pReward->GetStageInfo().m_strId;
        SendGetBigMapReward();
        return;
    }
    SBigMapLevInfo* chapter = FindMapInfo(sender);
    if (!chapter) return;
    m_strSelectId = chapter->m_strId;
    GameInfo::s_gameInfo.m_strSelChapter = chapter->m_strId;
}

void CCBattleBigMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdBigMapReward) RecvGetBigMapReward(packet);
}

void CCBattleBigMenu::SendGetBigMapReward() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdBigMapReward);
    *packet << m_strRewardId;
    SendWithRefresh(packet, kRewardRefreshMask, kMenuId);
}

// Reads the entire answer into locals before it changes the user's data. Two refusals have a
// warning of their own; another bad status, a short packet or an unreadable claim shows the
// general error and leaves the data as it was.
void CCBattleBigMenu::RecvGetBigMapReward(SocketPacket* packet) {
    AnswerReader in(*packet, "CCBattleBigMenu::RecvGetBigMapReward");
    const uint8_t status = in.Status();
    if (status == kRewardStars) {
        m_warnings.Show(kStarNotEnough);
        return;
    }
    if (status == kRewardTaken) {
        m_warnings.Show(kRewardGot);
        return;
    }
    std::string id;
    std::vector<SUserBigMapInfo> chapters;
    if (status == kRewardOk) {
        in >> id;
        const uint32_t n = in.Count(7);  // an id length and three bytes at least
        for (uint32_t i = 0; in && i < n; ++i) {
            SUserBigMapInfo chapter;
            if (in.Record(chapter)) chapters.push_back(chapter);
        }
    }
    SRewardClaim claim;
    // The status is tested first, so no claim is read from a refused answer, and a failed read of
    // the chapters stops here as well.
    if (status != kRewardOk || !in || !RewardClaimAnswer::ReadClaim(in, claim)) {
        m_warnings.ShowError();
        return;
    }
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // Replaces the list instead of merging, so a chapter the answer leaves out has no record
    // afterwards. It has to happen before ResetBigStageInfo, which takes stars and reward flag
    // from the user's record.
    user.m_mapInfo.m_vecBig = chapters;
    RewardClaimAnswer::Apply(claim, user, m_pMenuManger);
    RunGetSuccedd();
    ResetBigStageInfo(id);
}

void CCBattleBigMenu::RunGetSuccedd() {
    GameInfo::s_gameInfo.m_audio.PlaySound("but31", false, false);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Played at the window's centre: 480, 320 in a window of 960 by 640.
    CCMenuFlash::Run(m_pFlash, win.width * 0.5f, win.height * 0.5f);
}

// Returns one chapter's box to the shut look, then lets ShowBox choose the state from the new
// record, which is kBoxEmpty once all stars are won and the reward flag is set. An unknown id
// changes nothing; a chapter without a card still gets its stored state reset.
void CCBattleBigMenu::ResetBigStageInfo(const std::string& id) {
    SBigMapLevInfo* chapter = FindMapInfo(id);
    CCPaperStageButton* card = chapter ? m_mapCard[chapter] : nullptr;
    if (!chapter) return;
    SetText(card, "StageStarCount", StarText(*chapter));
    ShowPart(card, "LookButton", false);
    if (CCMenuAnime* box = PartOf<CCMenuAnime>(card, "LookButton")) {
        if (engine::Sprite* sprite = box->GetSprite()) sprite->stopAllActions();
        box->ChangeSpriteFrame(kSheet, kBoxFrame);
    }
    m_mapBox[chapter] = kBoxShut;
    // The answer may come after the menu was left, so the box reappears only if its card is on
    // screen.
    ShowPart(card, "LookButton", card && card->IsShown());
    const SUserBigMapInfo* own = GameInfo::s_gameInfo.FindBigMapInfo(chapter->m_strId);
    // With stars still missing, the shut state set above is already the right one.
    if (own && own->m_byState == chapter->m_nMaxStar) ShowBox(*chapter, card);
}

// Passes the row on unchanged, so callers here get the same result as the battle display.
std::vector<std::string> AnalyseAnimes(const CAnimationTable& row) {
    return BattleUIManager::AnalyseAnimes(row);
}
