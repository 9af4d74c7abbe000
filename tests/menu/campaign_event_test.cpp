// The event stages: the event map's refresh (command 29) at most every 10 minutes, events that run out
// leaving the player's list, the no-event box, and the event stage list that starts battles.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/QvoTimeUtil.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuHarness.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/CCEventBattleBigMenu.h"
#include "menu/campaign/CCEventBattleSmallMenu.h"
#include "menu/campaign/CCLevWatchPopup.h"
#include "model/GameInfo.h"
#include "net/ByteBuffer.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

// The game tick the tests steer by hand, in milliseconds: an event of 60 seconds that starts at
// 500000 is expected to end at 560000.
std::atomic<uint32_t> g_tick{500000};
uint32_t FixedTick() {
    // Handed to clock_seam as a plain function, which can carry no state of its own; that is why
    // the tick lives in a file-level variable.
    return g_tick.load();
}

// A refresh answer: one graded stage, no chapter, then the events.
std::vector<unsigned char> RefreshAnswer(const std::vector<SEventBigMapInfo>& events, uint8_t grade = 0) {
    // The write order is the wire format: the map records, a count, then for each event its id,
    // chapter id, kind and seconds. The count must match the events that follow.
    ByteBuffer b(0);
    SUserMapInfo map;
    SUserSmallMapInfo stage;
    // Number 5 is the stage the tests later look up as "StageSmall5"; no id is set here.
    stage.m_usNumber = 5;
    stage.m_byGrade = grade;
    map.m_vecSmall.push_back(stage);
    map.WriteBuf(b);
    b << static_cast<unsigned int>(events.size());
    for (const SEventBigMapInfo& e : events) {
        b << e.m_strId << e.m_strChapterId;
        // The kind travels one higher than it is stored, so kind 0 is sent as 1 and kind 2 as 3.
        PutByte(b, static_cast<unsigned>(e.m_nKind + 1));
        b << e.m_unSeconds;
    }
    // Copies the bytes out, because the buffer is a local and its storage ends with this call.
    return {b.contents(), b.contents() + b.size()};
}

// Fixture for the event menus under a fixed clock. GameInfo is one static object shared by the
// tests, so whatever they read from it has to be reset in SetUp.
class CampaignEventTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // An earlier test may have moved the tick, so it goes back to its start before the clock
        // is pointed at it.
        g_tick = 500000;
        clock_seam::SetTick(FixedTick);
        AddAtlas("FrameStage", {{"FrameStageBigPaper.png", 500, 160},
                                {"FrameStageSmallPaper.png", 500, 120},
                                {"FrameStagePaper.png", 500, 120},
                                {"FrameStagePaperNew.png", 60, 40},
                                {"FrameStagePaperHot.png", 60, 40},
                                {"FrameStagePaperClear.png", 66, 68},
                                {"StageWordPanel.png", 500, 600},
                                {"StageWordPanelGo.png", 150, 60},
                                {"StageWordPanelWipe.png", 150, 60},
                                {"StageRewardPanelClose.png", 50, 50},
                                {"ButtonBigStage.png", 150, 50},
                                {"ButtonHeroStage.png", 150, 50},
                                {"ButtonEventStage.png", 150, 50}});
        AddAtlas("MainUI", {{"ButtonTitlePanel.png", 560, 60}, {"MainButtonBack.png", 80, 50}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        GameInfo& model = GameInfo::s_gameInfo;
        // Cleared before any menu exists, since a map reads the player's events as soon as it is
        // created.
        model.m_userInfo.m_vecEventStage.clear();
        model.m_userInfo.m_mapInfo.m_vecSmall.clear();
        model.m_strCurMapMenu.clear();
        model.m_strSelChapter.clear();
    }
    void TearDown() override {
        MenuHarness::TearDown();
        // Removed after the harness is torn down, so the menus still see the fixed tick while they
        // go away.
        clock_seam::SetTick(nullptr);
    }
    // The answers take the game's own road through the manager, which ends the wait for them.
    bool StartRoutedServer(const std::vector<std::string>& args) {
        if (!StartServer(args)) return false;
        // Set once the server has started; on a failed start the client is left alone and the
        // caller's ASSERT_TRUE ends the test.
        GameInfo::s_gameInfo.GetClient()->SetCallBack(&MenuManger::RunRecvLogic, Manager());
        return true;
    }
    // Creates the map and registers it under its id, so that Show can find it. Events a test wants
    // in the list at creation must be in the model before this call.
    CCEventBattleBigMenu* EventMap() {
        auto* map = CCEventBattleBigMenu::create(Manager());
        AddMenu(CCEventBattleBigMenu::kMenuId, map);
        return map;
    }
    size_t Requests(int command) const {
        // The comma closes the number, so a search for command 2 does not also count "request
        // 29,".
        const std::string needle = "request " + std::to_string(command) + ",";
        const std::string log = Server()->log();
        size_t n = 0;
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
        return n;
    }
    // A request of the command whose body begins with the hex digits.
    bool Saw(int command, const std::string& hexBody) const {
        const std::string needle = "request " + std::to_string(command) + ",";
        const std::string log = Server()->log();
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
            // The body must stand on the same log line as the request, or a request logged without
            // one would borrow the body of a later line. On a last line without a newline find
            // gives npos, and the test still holds. The 12 below is the length of "bytes, body ".
            const size_t body = log.find("bytes, body ", at);
            if (body != std::string::npos && body < log.find('\n', at) &&
                log.compare(body + 12, hexBody.size(), hexBody) == 0)
                return true;
        }
        return false;
    }
    // The "New" picture of a chapter's card, which also carries the hot mark. Null when the
    // chapter has no card or the child is another type.
    static CCMenuAnime* Mark(CCEventBattleBigMenu* map, const char* chapter) {
        CCPaperStageButton* card = map->FindStageButton(chapter);
        return card ? dynamic_cast<CCMenuAnime*>(card->GetChild("New")) : nullptr;
    }
};

// Covers the first visit, where an empty list is filled by the answer, and then the ten-minute
// limit measured from that visit's tick.
TEST_F(CampaignEventTest, TheMapAsksTheServerOnceInTenMinutesAndListsTheRunningEvents) {
    ASSERT_TRUE(StartRoutedServer({"--dump-requests"}));
    // PARTY is both the refresh target checked below and the menu the test goes to when it leaves
    // the map.
    Register<menutest::RecordingMenu>("PARTY");
    // Emptied again after the server start, so the event found later can only have come from the
    // answer to command 29.
    GameInfo::s_gameInfo.m_userInfo.m_vecEventStage.clear();
    CCEventBattleBigMenu* map = EventMap();
    Show(CCEventBattleBigMenu::kMenuId);
    EXPECT_TRUE(map->IsRefresh());
    EXPECT_EQ(Manager()->GetRefreshMask(), CCEventBattleBigMenu::kRefreshMask);
    EXPECT_EQ(Manager()->GetRefreshTarget(), "PARTY");
    // The list fills when the answer arrives, so the frames are pumped until the first card
    // exists.
    ASSERT_TRUE(PumpUntil([&] { return !map->GetListButtons().empty(); }));
    EXPECT_TRUE(Saw(29, "01")) << Server()->log();
    ASSERT_EQ(GameInfo::s_gameInfo.m_userInfo.m_vecEventStage.size(), 1u);  // the sample account's event
    EXPECT_EQ(map->GetListButtons()[0], map->FindStageButton("StageEvent1"));
    EXPECT_EQ(GameInfo::s_gameInfo.m_strCurMapMenu, CCEventBattleBigMenu::kMenuId);
    EXPECT_TRUE(map->Warnings().IsOpen());  // the list was empty before the answer filled it
    EXPECT_EQ(map->Warnings().GetTitleKey(), CCEventBattleBigMenu::kNoEvent.title);
    // Closed by hand, so that the checks in the loop see a box opened by a later visit and not
    // this one.
    map->Warnings().Close();

    // Offsets in milliseconds from the first visit. At exactly 600000 the old answer still counts;
    // 600001 is the first offset that asks again. The last visit comes 1000 ms after that second
    // request, so the count stays at 2, which shows that the wait restarts with each request.
    const struct {
        uint32_t after;
        size_t requests;
    } visits[] = {{599999, 1}, {600000, 1}, {600001, 2}, {600001 + 1000, 2}};
    // Read once before the loop, because g_tick moves in each round while the offsets are all
    // counted from the first visit.
    const uint32_t first = g_tick;
    for (const auto& v : visits) {
        SCOPED_TRACE(v.after);
        // Leaving first makes the next Show a new entry to the map, which is where the age of the
        // last refresh is checked.
        Show("PARTY");
        g_tick = first + v.after;
        SetWallMs(1700000000000 + v.after);  // the requests are far enough apart not to be repeats
        Show(CCEventBattleBigMenu::kMenuId);
        // The count shows that the server got the request, and the second half that its answer has
        // been handled; without it the checks below could run too early.
        ASSERT_TRUE(PumpUntil([&] { return Requests(29) == v.requests && !Manager()->IsAwaitingAnswer(); }));
        EXPECT_FALSE(map->Warnings().IsOpen());
        EXPECT_EQ(map->GetListButtons().size(), 1u);
    }
}

// An event is followed from creation to its end. No server runs here, so the one answer needed is
// injected.
TEST_F(CampaignEventTest, AnEventThatRanOutLeavesThePlayersListAndTheMapSaysThereIsNone) {
    GameInfo& model = GameInfo::s_gameInfo;
    // Set before EventMap, because creation itself filters the list: E2 is already gone before the
    // map is shown.
    model.m_userInfo.m_vecEventStage = {SEventBigMapInfo{"E1", "StageEvent1", 0, 60},
                                        SEventBigMapInfo{"E2", "NoSuchChapter", 0, 600}};
    auto* big = Register<menutest::RecordingMenu>(CCBattleBigMenu::kMenuId);
    CCEventBattleBigMenu* map = EventMap();
    ASSERT_EQ(model.m_userInfo.m_vecEventStage.size(), 1u);  // an event without its chapter is dropped
    ASSERT_EQ(map->GetListButtons().size(), 1u);
    // The pointer is kept for the whole test and read again after the event ends, to see its
    // fields reset.
    SBigMapLevInfo* chapter = map->FindMapInfo("StageEvent1");
    EXPECT_EQ(chapter->m_strEventId, "E1");
    // The end is stored as an absolute tick: 500000 plus 60 seconds times 1000.
    EXPECT_EQ(chapter->m_ullEventEnd, 500000u + 60000u);
    Show(CCEventBattleBigMenu::kMenuId);  // the first visit asks the server: no answer here
    // Sends back the list the model holds now, which is E1 alone. The tick has not moved, so its
    // end stays at 560000.
    Inject(CCEventBattleBigMenu::kCmdUpdateMapInfo, RefreshAnswer(model.m_userInfo.m_vecEventStage));
    EXPECT_FALSE(map->Warnings().IsOpen());

    // Exactly the end tick, which already counts as run out. It is also just 60 seconds after the
    // first visit, well inside the ten minutes, so the list is emptied by the clock and not by a
    // new answer.
    g_tick = 500000 + 60000;  // while the map was hidden
    Show(CCBattleBigMenu::kMenuId);
    // The entry drops the ended event from the player's list, takes its card away and clears the
    // event fields of the chapter.
    Show(CCEventBattleBigMenu::kMenuId);
    EXPECT_TRUE(model.m_userInfo.m_vecEventStage.empty());
    EXPECT_TRUE(map->GetListButtons().empty());
    EXPECT_TRUE(chapter->m_strEventId.empty());
    EXPECT_EQ(chapter->m_nEventKind, CCBattleBigMenu::kNoEvent);
    ASSERT_TRUE(map->Warnings().IsOpen());
    EXPECT_EQ(map->Warnings().GetTitleKey(), CCEventBattleBigMenu::kNoEvent.title);
    // The OK button of the no-event box does two things: it closes the box and leads to the
    // chapter map, played here by a recording menu.
    map->OnEnded(map->Warnings().GetBox(false)->GetOkButton(), "");
    EXPECT_FALSE(map->Warnings().IsOpen());
    EXPECT_EQ(Manager()->GetCurMenuId(), CCBattleBigMenu::kMenuId);
    EXPECT_EQ(big->calls.back(), "OnMoveIn");
}

// The server drops command 29 here, so the test can inject first a good answer and then a broken
// one.
TEST_F(CampaignEventTest, AFullyGradedEventChapterIsHotAndABrokenAnswerKeepsTheRecordsAndAsksAgain) {
    ASSERT_TRUE(StartRoutedServer({"--dump-requests", "--on", "29 drop"}));
    GameInfo& model = GameInfo::s_gameInfo;
    CCEventBattleBigMenu* map = EventMap();
    Show(CCEventBattleBigMenu::kMenuId);
    // The request must have left before the injected answer, so that the later count of 2 can only
    // mean a repeat.
    ASSERT_TRUE(PumpUntil([&] { return Requests(29) == 1; }));
    const SEventBigMapInfo event{"E1", "StageEvent1", 2, 3600};
    // Grade 3 on StageSmall5, the one stage of this chapter, makes the chapter fully graded and
    // turns its mark to hot.
    Inject(CCEventBattleBigMenu::kCmdUpdateMapInfo, RefreshAnswer({event}, 3));
    ASSERT_EQ(map->GetListButtons().size(), 1u);
    EXPECT_EQ(model.GetEvaluate("StageSmall5"), 3);
    EXPECT_EQ(Mark(map, "StageEvent1")->GetRes().m_strFrame, "FrameStagePaperHot.png");
    EXPECT_TRUE(Mark(map, "StageEvent1")->IsShown());
    // Closes whatever the empty first visit opened, so the box found open below belongs to the
    // broken answer.
    map->Warnings().Close();

    // Two events and grade 0, cut by three bytes at the tail of the second event. The map records
    // and the first event are still whole in it, so a reader that applied them as it went would
    // leave grade 0; the old grade 3 and the single event must stay.
    std::vector<unsigned char> cut = RefreshAnswer({event, event}, 0);
    cut.resize(cut.size() - 3);
    Inject(CCEventBattleBigMenu::kCmdUpdateMapInfo, cut);
    EXPECT_EQ(model.GetEvaluate("StageSmall5"), 3);  // kept
    EXPECT_EQ(model.m_userInfo.m_vecEventStage.size(), 1u);
    ASSERT_TRUE(map->Warnings().IsOpen());
    EXPECT_EQ(map->Warnings().GetTitleKey(), CCMenuWarnings::kError.title);
    SetWallMs(1700000000000 + 1000);  // not a quick repeat of the first request
    // OK on the error box asks again at once, although the tick has not moved and the ten minutes
    // are not over.
    map->OnEnded(map->Warnings().GetBox(false)->GetOkButton(), "");
    EXPECT_TRUE(PumpUntil([&] { return Requests(29) == 2; }));
}

// Follows the path from a chapter card through its stage list and the stage's box to the battle
// request.
TEST_F(CampaignEventTest, TheEventStageListShowsEveryStageOfTheChapterAndStartsItsBattle) {
    ASSERT_TRUE(StartRoutedServer({"--dump-requests"}));
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_userInfo.m_dStageProgress = 0;  // no progress test in an event chapter
    auto* small = CCBattleSmallMenu::create(Manager());
    AddMenu(CCBattleSmallMenu::kMenuId, small);
    auto* stages = CCEventBattleSmallMenu::create(Manager());
    AddMenu(CCEventBattleSmallMenu::kMenuId, stages);
    CCEventBattleBigMenu* map = EventMap();
    Show(CCEventBattleBigMenu::kMenuId);
    // Waits until the answer is handled, since the card used next comes from it.
    ASSERT_TRUE(PumpUntil([&] { return Requests(29) == 1 && !Manager()->IsAwaitingAnswer(); }));
    ASSERT_FALSE(map->GetListButtons().empty());
    CCPaperStageButton* card = map->FindStageButton("StageEvent1");
    ASSERT_NE(card, nullptr);
    // The card is a menu-changing button, and its target is the event stage list, not the plain
    // one.
    EXPECT_TRUE(card->IsChange());
    EXPECT_EQ(card->GetTargetId(), CCEventBattleSmallMenu::kMenuId);
    card->OnEnded();  // selects the chapter in its menu, then opens its stage list
    EXPECT_EQ(model.m_strSelChapter, "StageEvent1");
    EXPECT_EQ(Manager()->GetCurMenuId(), CCEventBattleSmallMenu::kMenuId);
    ASSERT_EQ(stages->GetListButtons().size(), 1u);
    EXPECT_EQ(stages->GetListButtons()[0], stages->FindPaperStageButton("StageSmall5"));
    // Back leads to the event map, so the player returns to where the chapter was chosen.
    EXPECT_EQ(stages->GetBackButton()->GetTargetId(), CCEventBattleBigMenu::kMenuId);
    auto* fresh = dynamic_cast<CCMenuAnime*>(stages->FindPaperStageButton("StageSmall5")->GetChild("New"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsShown());  // no grade yet
    EXPECT_EQ(stages->FindPaperStageButton("StageSmall5")->GetChild("LockPaper"), nullptr);
    EXPECT_EQ(stages->FindPaperStageButton("StageSmall5")->GetChild("Evaluate"), nullptr);
    ASSERT_NE(stages->GetTopTitle(), nullptr);  // the event chapter's title, under the event list's key
    EXPECT_TRUE(stages->GetTopTitle()->IsShown());
    EXPECT_EQ(stages->GetChild(CCEventBattleSmallMenu::kEventTitleKey), stages->GetTopTitle());

    // The limit box of an event list names the event's keys.
    SUserSmallMapInfo own;
    // A record with its limit switched on by m_byExtra and both of its 2 attempts used.
    own.m_usNumber = 5;
    own.m_strId = "StageSmall5";
    own.m_byExtra = 1;
    own.m_byUsed = own.m_byAllowed = 2;
    model.m_userInfo.m_mapInfo.m_vecSmall.push_back(own);
    // Releasing the stage's card opens its box; the limit is checked when the battle button in
    // that box is pressed.
    stages->OnEnded(stages->FindPaperStageButton("StageSmall5"), "");
    ASSERT_TRUE(stages->GetLevWatchPopup()->IsShown());
    stages->OnEnded(stages->GetLevWatchPopup()->GetBattleButton(), "");
    ASSERT_TRUE(stages->Warnings().IsOpen());
    EXPECT_EQ(stages->Warnings().GetTitleKey(), "MainPanelEventStageTime");
    stages->Warnings().Close();

    // With m_byExtra at 0 the same 2 of 2 attempts no longer stop the battle, so the flag decides
    // and not the counts.
    model.m_userInfo.m_mapInfo.m_vecSmall.back().m_byExtra = 0;
    stages->OnEnded(stages->FindPaperStageButton("StageSmall5"), "");
    stages->OnEnded(stages->GetLevWatchPopup()->GetBattleButton(), "");
    // The scene change comes with the server's answer to the battle request, so it has to be
    // waited for.
    ASSERT_TRUE(PumpUntil([&] { return Manager()->IsChangeScene(); }));
    EXPECT_TRUE(Saw(6, "000005")) << Server()->log();
    EXPECT_EQ(model.m_strSelStage, "StageSmall5");
    EXPECT_EQ(model.m_strBattleStageId, "s10001-1");
    // The model keeps which list started the battle, here the event list and not the plain stage
    // list.
    EXPECT_EQ(model.m_strCurStageMenu, CCEventBattleSmallMenu::kMenuId);
}

}  // namespace
