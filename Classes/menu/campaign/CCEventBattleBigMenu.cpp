/*
 * Turns the player's running events into a list of chapter cards. InitMapPaperStage makes the
 * cards once from the table; CheckAddMapLevel later pairs events with chapters and puts the cards
 * of running ones into m_vecListButton, and OnShow reveals only what that list holds. The events
 * themselves live in the client model, where RecvUpdateMapInfo replaces them from a server answer
 * and CheckAddMapLevel drops those that fail its check. Listing has to come before showing,
 * because OnShow reads the grade that listing stored in the chapter.
 */
#include "menu/campaign/CCEventBattleBigMenu.h"

#include <vector>

#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCMapTabs.h"
#include "menu/panels/UITable.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStage";
const char kNew[] = "FrameStagePaperNew.png";
const char kHot[] = "FrameStagePaperHot.png";
constexpr float kFadeSeconds = 0.3f;

// A part that is missing, or is neither a picture nor a label, is passed over: both casts then
// give null and nothing is shown or hidden.
void ShowPart(CCTransform* card, const char* key, bool show) {
    CCTransform* part = card ? card->GetChild(key) : nullptr;
    if (auto* anime = dynamic_cast<CCMenuAnime*>(part)) popup_parts::Show(anime, show);
    if (auto* label = dynamic_cast<CCFontShadowEx*>(part)) popup_parts::Show(label, show);
}
}  // namespace

const SStatusWarning CCEventBattleBigMenu::kNoEvent = {0, "MainPanelSoldierNotEventStage",
                                                       "SpecializationWarning_0095"};

CCEventBattleBigMenu* CCEventBattleBigMenu::create(MenuManger* manager) {
    auto* menu = new CCEventBattleBigMenu();
    menu->Init(manager);
    return menu;
}

CCEventBattleBigMenu::CCEventBattleBigMenu() {
    m_strMenuId = kMenuId;
}

void CCEventBattleBigMenu::InitMapPaperStage() {
    m_pTable = CCMapTabs::Create(this, m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_10) : nullptr);
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = dynamic_cast<const CMapLevelTable*>(entry.second);
        if (!row || row->m_strBattleType != kChapterType) continue;
        // The chapters are held through unique_ptr, so their addresses stay put while the vector
        // grows. m_mapCard is keyed by those addresses and depends on that.
        m_vecChapter.push_back(std::make_unique<SBigMapLevInfo>(MakeChapter(*row)));
        const SBigMapLevInfo& chapter = *m_vecChapter.back();
        CCPaperStageButton* card = MakeCard(chapter, *row, kMenuId, "FrameStageBigPaper.png");
        if (card) card->SetChange(true);  // a listed event chapter always opens its stages
        m_mapCard[&chapter] = card;
    }
}

// The end is kept as an absolute tick in milliseconds and the seconds left are worked out from it
// on each call. An event of 90 seconds taken at tick 1000000 ends at 1090000; at tick 1030500
// there are 59500 ms left, which gives 59 whole seconds. A chapter that already holds a running
// event answers true without looking at the event passed in.
bool CCEventBattleBigMenu::CheckEventMapInfo(SBigMapLevInfo* chapter, const SEventBigMapInfo& event) {
    if (!chapter) return false;
    const uint64_t now = QvoTimeUtil::GetTickCount();
    if (!chapter->m_strEventId.empty()) {
        if (chapter->m_ullEventEnd > now) {
            chapter->m_nSecondsLeft = static_cast<int>((chapter->m_ullEventEnd - now) / 1000);
            return true;
        }
        // The qualifier is needed: this class has its own kNoEvent, a warning box, which hides the
        // base's event kind of the same name.
        chapter->m_nEventKind = CCBattleBigMenu::kNoEvent;
        chapter->m_nSecondsLeft = 0;
        chapter->m_ullEventEnd = 0;
        chapter->m_strEventId.clear();
        return false;
    }
    if (event.m_strChapterId != chapter->m_strId) return false;
    chapter->m_strEventId = event.m_strId;
    chapter->m_nEventKind = event.m_nKind;
    // Widened before the multiplication so that it is done in 64 bits; 5000000 seconds already
    // make 5000000000 ms, more than 32 bits hold.
    chapter->m_ullEventEnd = now + static_cast<uint64_t>(event.m_unSeconds) * 1000;
    chapter->m_nSecondsLeft = static_cast<int>(event.m_unSeconds);
    return true;
}

// Rebuilds the list from the player's events. The current map menu is recorded only when the call
// is not the initial one, so building the menu does not mark it as the map the player is on.
void CCEventBattleBigMenu::CheckAddMapLevel(bool initial) {
    GameInfo& model = GameInfo::s_gameInfo;
    if (!initial) model.m_strCurMapMenu = kMenuId;
    m_vecListButton.clear();
    // A copy, because DelEventStage below changes the player's own list while this loop is still
    // walking the events.
    const std::vector<SEventBigMapInfo> events = model.m_userInfo.m_vecEventStage;
    for (const SEventBigMapInfo& event : events) {
        SBigMapLevInfo* chapter = FindMapInfo(event.m_strChapterId);
        if (!chapter)
            engine::log("---CCEventBattleBigMenu: event %s names no event chapter \"%s\"",
                        event.m_strId.c_str(), event.m_strChapterId.c_str());
        // An unknown chapter ends here too: the check answers false on null, so its event is
        // deleted along with the expired ones.
        if (!CheckEventMapInfo(chapter, event)) {
            model.m_userInfo.DelEventStage(event.m_strId);
            continue;
        }
        chapter->m_nEvaluate = CheckBigEvaluate(*chapter);
        CCPaperStageButton* card = m_mapCard[chapter];
        // Two events may name one chapter, and the second finds it already running; the test keeps
        // its card from being listed twice.
        if (card && !IsListed(card)) m_vecListButton.push_back(card);
    }
}

void CCEventBattleBigMenu::OnShow() {
    CCMapTabs::Show(m_pTable, kMenuId);
    for (CCListButton* row : m_vecListButton) {
        SBigMapLevInfo* chapter = FindMapInfo(row);
        CCPaperStageButton* card = chapter ? m_mapCard[chapter] : nullptr;
        if (!card) continue;
        popup_parts::Show(static_cast<CCMenuAnime*>(card), true);
        ShowPart(card, "NameFont", true);
        if (auto* mark = dynamic_cast<CCMenuAnime*>(card->GetChild("New"))) {
            mark->ChangeSpriteFrame(kSheet, chapter->m_nEvaluate != 0 ? kHot : kNew);
            popup_parts::Show(mark, true);
            mark->OnButtonFadeIn(kFadeSeconds);
        }
    }
}

void CCEventBattleBigMenu::OnHide() {
    if (m_pTable) m_pTable->OnHide();
    // Goes through all the cards and not just the listed ones, since a card shown earlier may have
    // left the list when its event ran out.
    for (auto& entry : m_mapCard) {
        if (!entry.second) continue;
        ShowPart(entry.second, "NameFont", false);
        ShowPart(entry.second, "New", false);
        popup_parts::Show(static_cast<CCMenuAnime*>(entry.second), false);
    }
}

void CCEventBattleBigMenu::OnMoveIn() {
    m_bRefresh = false;
    const uint64_t now = QvoTimeUtil::GetTickCount();
    // The flag covers the first move-in, when the last refresh is still 0: at tick 5000 the
    // difference of 5000 is below 600000 and the time test alone would ask for nothing.
    if (!m_bRefreshed || now - m_ullLastRefresh > kRefreshMs) {
        m_bRefresh = true;
        m_bRefreshed = true;
        m_ullLastRefresh = now;
    }
    CCBattleBigMenu::OnMoveIn();
    if (m_pTable) m_pTable->SetBigState(UITable::kRight);
    // With a refresh asked for, events may still arrive, so the empty map is reported here only
    // when no request was due.
    if (!m_bRefresh && m_vecListButton.empty()) m_warnings.Show(kNoEvent);
}

void CCEventBattleBigMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (m_warnings.IsOk(sender)) {
        // Copied before the box handles the press, so the comparisons below do not depend on what
        // the box does with its title.
        const std::string title = m_warnings.GetTitleKey();
        m_warnings.OnEnded(sender);
        if (title == CCMenuWarnings::kError.title)
            SendUpdateMapInfo();
        else if (title == kNoEvent.title)
            ChangeToMenu(CCBattleBigMenu::kMenuId);
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    if (CCMapTabs::OnTab(this, m_pTable, sender)) return;
    CCGameMenu::OnEnded(sender, targetId);
}

void CCEventBattleBigMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdUpdateMapInfo) RecvUpdateMapInfo(packet);
}

void CCEventBattleBigMenu::SendUpdateMapInfo() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdUpdateMapInfo);
    PutByte(*packet, 1);
    SendWithRefresh(packet, kRefreshMask, kRefreshTarget);
}

void CCEventBattleBigMenu::RecvUpdateMapInfo(SocketPacket* packet) {
    SEventMapSection section;
    AnswerReader in(*packet, "CCEventBattleBigMenu::RecvUpdateMapInfo");
    if (!RewardClaimAnswer::ReadSection(in, section)) {
        // The records stay as they were; the box's OK asks again.
        engine::log(
            "---CCEventBattleBigMenu::RecvUpdateMapInfo: the answer is cut "
            "short, %u bytes",
            static_cast<unsigned>(packet->size()));
        m_warnings.ShowError();
        return;
    }
    // Reached only with a completely read section, so the stage records and the event list are
    // replaced together and come from the same answer.
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    user.m_mapInfo = section.map;
    user.m_vecEventStage = std::move(section.events);
    if (m_vecListButton.empty()) m_warnings.Show(kNoEvent);
    ShowMapLevel();
    if (m_pTable) m_pTable->SetBigState(UITable::kRight);
}
