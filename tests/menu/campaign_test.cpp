// The campaign's stage list and battle result: the client's checks before a battle or a sweep, battle begin
// on the wire with its resend byte after a time-out, the answers acted on only by the current menu, and the
// battle-clear and sweep answers applied whole (every drop, the level-ups, the progress) or not at all.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CAnimationTable.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCSendTimeOutPopup.h"
#include "menu/MenuHarness.h"
#include "menu/StageAnswerBytes.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/CCLevWatchPopup.h"
#include "menu/campaign/CleanOutPopUp.h"
#include "menu/popups/CCGameSalePopUp.h"
#include "model/GameInfo.h"
#include "model/RecordCodec.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/ByteBuffer.h"
#include "support/SampleTables.h"
#include "support/TestEnv.h"
#include "engine/Sprite.h"
#include "ui/labels/CCLabelAtlasStar.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {

// Milliseconds that a test adds to the tick to pass a time-out without waiting for it. It is
// atomic, so another thread may read the tick while a test raises it.
std::atomic<uint32_t> g_tickOffset{0};
// Real time goes on running under the offset. The start is taken at the first call, so two seconds
// later with an offset of 31000 the tick is 2000 + 100000 + 31000 = 133000.
uint32_t OffsetTick() {
    static const auto start = std::chrono::steady_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    return static_cast<uint32_t>(ms) + 100000 + g_tickOffset.load();
}

using menutest::Bytes;
using menutest::ClearAnswer;
using menutest::Drops;

// Drives the campaign menus either against a server that the test starts or with answer bytes
// injected straight into the client. The second way needs no server and can deliver answers that
// are cut short or refused.
class CampaignTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // The offset outlives a test, so it goes back to zero before the tick function is
        // installed. Otherwise a 31 second jump made by one test would shift the next one.
        g_tickOffset = 0;
        clock_seam::SetTick(OffsetTick);
        // Frames are registered by atlas, name, width and height. A test whose cards need further
        // pictures adds its own atlas before it builds the menu, as the stage card test does with
        // "NewStage".
        AddAtlas("FrameStage", {{"FrameStagePaper.png", 500, 120},
                                {"FrameStageBigPaper.png", 500, 160},
                                {"FrameStagePaperStar.png", 40, 40},
                                {"FrameStageSmallPaper.png", 500, 120},
                                {"FrameStagePaperNew.png", 60, 40},
                                {"FrameStagePaperClear.png", 66, 68},
                                {"FrameStagePaperLock.png", 500, 120},
                                {"StageWordPanel.png", 500, 600},
                                {"StageWordPanelBoss.png", 500, 600},
                                {"StageWordPanelGo.png", 150, 60},
                                {"StageWordPanelWipe.png", 150, 60},
                                {"StageWordPanelWipeGray.png", 150, 60},
                                {"StageRewardPanelClose.png", 50, 50},
                                {"StageWordPanelIconCleanup.png", 40, 40},
                                {"SmallStageClearPanel.png", 400, 300}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50},
                               {"ClearLevelUp1.png", 200, 100}});
        AddAtlas("MainUI", {{"MainButtonBack.png", 80, 50}});
        AddAtlas("MainClear", {{"ClearingBattlePanel.png", 500, 300},
                               {"ClearingBattlePanelGold.png", 300, 40},
                               {"ClearingBattlePanelGetExp.png", 300, 40},
                               {"ClearingBattlePanelNeedExp.png", 300, 40},
                               {"ClearWordGetGenerals.png", 500, 150},
                               {"ClearingBattlePanelDouble.png", 60, 40},
                               {"FlashStageStar.png", 60, 60},
                               {"FlashStageStarEmpty.png", 60, 60}});
        AddAtlas("ClearTip", {{"FlashStageStar.png", 60, 60},
                              {"ClearingFirstBlood.png", 120, 60},
                              {"ClearingRankS.png", 120, 60}});
        GameInfo& model = GameInfo::s_gameInfo;
        // The campaign map has to be the current one for a rank S to be possible, so the tests
        // start from it and from the first chapter.
        model.m_strCurMapMenu = CCBattleBigMenu::kMenuId;
        model.m_strSelChapter = "StageBig1";
        model.m_battleClearInfo = SBattleClearInfo();
    }
    // The harness goes down first, while the menus can still read the clock they ran with. The
    // tick function is removed after that, so it does not reach a later test.
    void TearDown() override {
        MenuHarness::TearDown();
        clock_seam::SetTick(nullptr);
    }
    CCBattleSmallMenu* Stages() {
        auto* big = CCBattleBigMenu::create(Manager());
        AddMenu(CCBattleBigMenu::kMenuId, big);
        auto* list = CCBattleSmallMenu::create(Manager());
        AddMenu(CCBattleSmallMenu::kMenuId, list);
        // A second menu to switch to, so that a test can let an answer arrive while the list is
        // not the current menu.
        Register<menutest::RecordingMenu>("JADE");
        Show(CCBattleSmallMenu::kMenuId);
        return list;
    }
    // Registers the result menu without showing it. Showing it makes it send its battle-clear
    // request, so a test that works with injected answers alone leaves that step out.
    CCBattleClearMenu* Clear() {
        auto* clear = CCBattleClearMenu::create(Manager());
        AddMenu(CCBattleClearMenu::kMenuId, clear);
        return clear;
    }
    // Takes the two taps of a player: the stage card opens the box, and a button in the box starts
    // the battle or the sweep. The ASSERT lines leave this helper only, so the calling test runs
    // on after a failure here.
    void Press(CCBattleSmallMenu* list, const std::string& stageId, bool battle) {
        CCPaperStageButton* card = list->FindPaperStageButton(stageId);
        ASSERT_NE(card, nullptr);
        list->OnEnded(card, "");
        ASSERT_TRUE(list->GetLevWatchPopup()->IsShown());
        CCLevWatchPopup* popup = list->GetLevWatchPopup();
        list->OnEnded(battle ? popup->GetBattleButton() : popup->GetSweepButton(), "");
    }
    // Counts the requests in the server's text log whose body starts with the given hex digits, so
    // a longer body matches too. The server must run with --dump-requests for the bodies to be
    // there. The comma in the needle keeps command 6 from matching 60.
    bool ServerSaw(int command, const std::string& hexBody, size_t times = 1) const {
        const std::string needle = "request " + std::to_string(command) + ",";
        const std::string log = Server()->log();
        size_t seen = 0;
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
            const size_t body = log.find("bytes, body ", at);
            // The body has to lie before the end of the same line, or a request logged without one
            // would be credited with the body of the next. On a last line without a line break,
            // end is npos and the comparison still holds.
            const size_t end = log.find('\n', at);
            // The body starts 12 characters on, which is the length of "bytes, body ".
            if (body != std::string::npos && body < end &&
                log.compare(body + 12, hexBody.size(), hexBody) == 0)
                ++seen;
        }
        return seen >= times;
    }
    // Frames until the condition holds, the wall clock (which the rolling numbers read) moving on with them.
    bool Until(const std::function<bool()>& done) {
        return PumpUntil([&] {
            // The clock moves before the condition is read, so each check sees a time 20 ms later
            // than the one before, and a rolling number has always had time to advance.
            SetWallMs(m_wall += 20);
            return done();
        });
    }
    // Wall time in milliseconds. It is kept for the whole test, so a second Until continues where
    // the first stopped and time does not run backwards.
    int64_t m_wall = 1700000000000;
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        // The search resumes one character after each hit, so overlapping hits count: "aa" is
        // found twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(CampaignTest, TheListShowsTheStagesThatTheProgressPassedAndBattleBeginLeavesForTheBattle) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    CCBattleSmallMenu* list = Stages();
    ASSERT_EQ(list->GetListButtons().size(), 3u);  // progress 5 has passed the unlock stages 1, 1 and 2
    Press(list, "StageSmall1", true);
    ASSERT_TRUE(PumpUntil([&] { return Manager()->IsChangeScene(); }));
    EXPECT_EQ(Manager()->GetTargetScene(), CCBattleSmallMenu::kBattleScene);
    // The body is the resend byte 00 followed by the stage number in two bytes, high byte first:
    // 0001 for stage 1.
    EXPECT_TRUE(ServerSaw(6, "000001"));
    GameInfo& model = GameInfo::s_gameInfo;
    // Two ids are kept side by side: the one of the battle to load and the one of the list, by
    // which grades and stage records are looked up.
    EXPECT_EQ(model.m_strBattleStageId, "s10001-1");
    EXPECT_EQ(model.m_strSelStage, "StageSmall1");
    EXPECT_TRUE(model.m_bAutoAllowed);
}

TEST_F(CampaignTest, TheClientRefusesBeforeAnyRequest) {
    ASSERT_TRUE(StartServer());
    CCBattleSmallMenu* list = Stages();
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& u = model.m_userInfo;
    // The level stays at 12 for all rows, so the columns of the table alone decide the outcome.
    u.m_dLevel = 12;
    const struct {
        const char* name;
        const char* stage;
        bool battle;
        int power;
        int stageUsed;    // of the stage record of StageSmall2 (3 allowed)
        int chapterUsed;  // -1: the chapter record has no limit
        int grade;        // of StageSmall1
        double cards;
        const char* title;
    } cases[] = {
        {"too little power", "StageSmall1", true, 4, 0, -1, 3, 1, "MainPanelTitlePowerNotEnough"},
        {"stage attempts used up", "StageSmall2", true, 40, 3, -1, 3, 1, "MainPanelBigStageTime"},
        {"chapter attempts used up", "StageSmall1", true, 40, 0, 2, 3, 1, "MainPanelBigStageTime"},
        {"a grade-3 stage is not swept", "StageSmall1", false, 40, 0, -1, 3, 1, "MainPanelCleanOutStar"},
        {"no sweep card", "StageSmall1", false, 40, 0, -1, 4, 0, "MainPanelNotCleanupCard"},
        // Last: it passes and sends.
        {"the chapter limit holds over the stage's", "StageSmall2", true, 40, 3, 1, 3, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u.m_nPower = c.power;
        u.m_dBattleClear = c.cards;
        // Set in every row, even where StageSmall2 is not pressed, so that no count carries over
        // from the row before.
        model.FindSmallMapInfo("StageSmall2")->m_byUsed = static_cast<uint8_t>(c.stageUsed);
        model.SetEvaluate("StageSmall1", c.grade);
        SUserBigMapInfo* chapter = model.FindBigMapInfo("StageBig1");
        ASSERT_NE(chapter, nullptr);
        // The flag says whether the chapter has a limit of its own. A -1 in the table switches it
        // off, and the max below turns the -1 into 0, since the cast alone would make it 255.
        chapter->m_byExtra = c.chapterUsed >= 0;
        chapter->m_byUsed = static_cast<uint8_t>(std::max(c.chapterUsed, 0));
        // With two attempts allowed, 2 used refuses and 1 used passes. In the last row the stage
        // itself is at 3 of 3, yet the chapter's 1 of 2 lets the battle begin.
        chapter->m_byAllowed = 2;
        // A box left open by the previous row would otherwise pass for this row's refusal.
        list->Warnings().Close();
        Press(list, c.stage, c.battle);
        // An empty title stands for no box at all.
        EXPECT_EQ(list->Warnings().IsOpen(), *c.title != '\0');
        if (*c.title) {
            EXPECT_EQ(list->Warnings().GetTitleKey(), c.title);
            // With no command awaited, the refusal came from the client itself and not from an
            // answer of the server.
            EXPECT_EQ(list->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
        }
    }
}

TEST_F(CampaignTest, ARepeatAfterATimeOutCarriesTheResendByteAndStartsOneBattle) {
    // The server ignores the first battle begin and answers the next, so the battle can come from
    // the repeat alone.
    ASSERT_TRUE(StartServer({"--dump-requests", "--on", "6 drop once"}));
    CCBattleSmallMenu* list = Stages();
    Press(list, "StageSmall2", true);
    // The mark goes up once the first request is out: that one still carries 00, and whatever
    // follows for this battle carries 01.
    EXPECT_EQ(list->GetResend(), 1);
    const std::string log = Server()->log();
    ASSERT_TRUE(PumpUntil([&] { return ServerSaw(6, "000002"); }));
    // Tick and wall clock jump by the same 31 seconds, so they stay in step. One frame is then
    // enough for the time-out box to come up.
    g_tickOffset += 31000;
    SetWallMs(m_wall += 31000);
    Frame();
    CCSendTimeOutPopup* box = Manager()->GetSendTimeOutPopup();
    ASSERT_TRUE(box->IsShown());
    // Confirming the box sends the waiting request again.
    box->OnEnded(box->GetOkPopupButton());
    ASSERT_TRUE(PumpUntil([&] { return Manager()->IsChangeScene(); }));
    EXPECT_TRUE(ServerSaw(6, "010002"));
    EXPECT_EQ(Count(Server()->log(), "battle begin of stage 2"), 1u);  // the dropped one never reached it
}

TEST_F(CampaignTest, BattleBeginStatusesAndAnswersToAnotherMenu) {
    ASSERT_TRUE(StartServer());
    CCBattleSmallMenu* list = Stages();
    const struct {
        uint8_t status;
        const char* title;
    } cases[] = {{2, "MainPanelTitlePowerNotEnough"},
                 {3, ""},
                 {4, "MainPanelBigStageTime"},
                 {9, "MainPanelTitleManyAccount"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        list->Warnings().Close();
        // The status is the whole body here, so these refusals must be handled without reading any
        // further byte. Status 3 is refused without a box.
        Inject(CCBattleSmallMenu::kCmdBattleBegin, {c.status});
        EXPECT_EQ(list->Warnings().IsOpen(), *c.title != '\0');
        if (*c.title) {
            EXPECT_EQ(list->Warnings().GetTitleKey(), c.title);
        }
        EXPECT_FALSE(Manager()->IsChangeScene());
    }
    list->Warnings().Close();
    // The same answer with status 1 now comes while another menu is current. The list must let it
    // pass, or the player would be pulled from that menu into a battle.
    Show("JADE");
    Inject(CCBattleSmallMenu::kCmdBattleBegin, {1, 1});
    EXPECT_FALSE(Manager()->IsChangeScene());
}

TEST_F(CampaignTest, ASweepAnswerFillsFiveCardsAndAppliesEveryDrop) {
    ASSERT_TRUE(StartServer());
    CCBattleSmallMenu* list = Stages();
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // The amounts are read before the injection because the answer is checked as a difference to
    // them.
    const double material = u.m_dSoldierUpgrade, gold = u.m_dMoney;
    ByteBuffer b(0);
    PutByte(b, 1);
    b << 20u << 300u;
    PutByte(b, 4);
    PutByte(b, 5);
    b << static_cast<unsigned short>(17);
    b << 9u << 30u << 6u;
    // Seven drops of 10 material each: the box has five cards, but the material must rise by 7 *
    // 10 = 70 and not by 50.
    Drops(b, 7);
    b << 0u;
    PutByte(b, 0);
    PutByte(b, 0);
    PutByte(b, 0);
    SUserSmallMapInfo own;
    own.m_usNumber = 1;
    own.m_strId = "StageSmall1";
    own.WriteBuf(b);
    // Short by one byte: nothing changes.
    std::vector<unsigned char> shortAnswer = Bytes(b);
    // The missing byte belongs to the stage record at the very end, so the gold and all drops
    // before it are readable. They must still not be added: the answer is read to its end before
    // the first value is applied.
    shortAnswer.pop_back();
    Inject(CCBattleSmallMenu::kCmdCleanOut, shortAnswer);
    EXPECT_EQ(u.m_dSoldierUpgrade, material);
    EXPECT_FALSE(list->GetCleanOutPopUp()->IsShown());
    Inject(CCBattleSmallMenu::kCmdCleanOut, Bytes(b));
    CleanOutPopUp* popup = list->GetCleanOutPopUp();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetCardCount(), 5);
    EXPECT_EQ(u.m_dSoldierUpgrade, material + 70);
    EXPECT_EQ(u.m_dMoney, gold + 300);
    // The answer gives the number of sweep cards left, which replaces the stored count instead of
    // being added to it.
    EXPECT_EQ(u.m_dBattleClear, 6);
    EXPECT_EQ(popup->GetLabelText("GetGold"), "300");
    ASSERT_TRUE(PumpUntil([&] { return !popup->IsGrowing(); }));
    EXPECT_EQ(u.m_nPower, 17);  // held until the panel has grown
}

TEST_F(CampaignTest, BattleClearAppliesTheAnswerWholeOrNotAtAll) {
    // The server drops the request that showing the menu sends, so the injected answers are the
    // only ones that arrive.
    ASSERT_TRUE(StartServer({"--on", "7 drop"}));
    CCBattleClearMenu* clear = Clear();
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& u = model.m_userInfo;
    model.m_strSelStage = "StageSmall3";
    // Must be set before the menu is shown, as that is when the grade is taken over.
    model.m_battleClearInfo.m_byGrade = 4;
    Show(CCBattleClearMenu::kMenuId);  // takes the grade; the server drops the request
    const struct {
        const char* name;
        uint8_t progressFlag, expX, goldX;
        uint32_t exp;
        int level, drops;
        double progress;  // after, from 2
        bool moneyDouble, expDouble;
    } cases[] = {
        {"gold doubled, seven drops", 0, 1, 2, 0, 1, 7, 3, true, false},
        {"progress flag 1 keeps the progress", 1, 2, 1, 0, 1, 1, 2, false, true},
        {"two level thresholds passed", 0, 1, 1, 100 + 400 + 5, 3, 0, 3, false, false},
    };
    int bagId = 900;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++bagId;  // each answer's new general has a bag id of its own
        // Level, experience and progress start afresh in each row, because the answers add to
        // them. Gold, material and bag run on and are compared with their values before the
        // answer.
        u.m_dLevel = 1;
        u.m_nExp = 0;
        u.m_dStageProgress = 2;
        const double gold = u.m_dMoney, material = u.m_dSoldierUpgrade;
        const size_t bag = u.m_vecBag.size();
        ByteBuffer b = ClearAnswer(c.progressFlag, c.expX, c.exp, c.goldX, 250, 3, c.drops, bagId);
        std::vector<unsigned char> shortAnswer = Bytes(b);
        // Three bytes short: the cut falls behind the gold and the drops, and neither gold nor bag
        // may change.
        shortAnswer.resize(shortAnswer.size() - 3);
        Inject(CCBattleClearMenu::kCmdBattleClear, shortAnswer);
        EXPECT_EQ(u.m_dMoney, gold);
        EXPECT_EQ(u.m_vecBag.size(), bag);
        Inject(CCBattleClearMenu::kCmdBattleClear, Bytes(b));
        // The answer's gold is the base amount and the client multiplies it: 250 with a multiplier
        // of 2 adds 500.
        EXPECT_EQ(u.m_dMoney, gold + 250.0 * c.goldX);
        EXPECT_EQ(u.m_dSoldierUpgrade, material + 10.0 * c.drops);
        // Seven drops show five cards, while the material line above expects all seven.
        EXPECT_EQ(clear->GetCardCount(), std::min(c.drops, 5));
        // The bag grows by one even in the row without drops, so the general comes from another
        // part of the answer than the drops.
        EXPECT_EQ(u.m_vecBag.size(), bag + 1);
        EXPECT_EQ(static_cast<int>(u.m_dLevel), c.level);
        // Traced for the last row: 505 experience less 100 for level 1 and 400 for level 2 leaves
        // 5 at level 3.
        EXPECT_EQ(u.m_nExp, c.level == 3 ? 5 : 0);
        EXPECT_EQ(u.m_dStageProgress, c.progress);
        EXPECT_EQ(model.GetEvaluate("StageSmall3"), 4);
        // The stars are one fewer than the grade, so grade 4 shows three.
        EXPECT_EQ(clear->GetStarsShown(), 3);
        EXPECT_EQ(u.m_dLotteryPoints, 77);
        // The marks appear in the steps before the cards, so they are checked once that state is
        // reached. A time-out prints the state where it stopped.
        ASSERT_TRUE(Until([&] { return clear->GetState() == CCBattleClearMenu::kCards_; }))
            << clear->GetState();
        EXPECT_EQ(clear->IsMoneyDoubleShown(), c.moneyDouble);
        // The mark follows the multiplier and not the amount: the second row doubles an experience
        // of 0 and still shows it.
        EXPECT_EQ(clear->IsExpDoubleShown(), c.expDouble);
        EXPECT_TRUE(clear->IsFirstBloodShown());
        EXPECT_EQ(u.m_nPower, 33);
    }
}

TEST_F(CampaignTest, AHugeExperienceGainIsHeldAtTheLargestValueInsteadOfWrapping) {
    Clear();
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_strSelStage = "StageSmall1";
    model.m_userInfo.m_dLevel = 1;
    model.m_userInfo.m_nExp = 1000;
    // The gain is the largest signed 32-bit value, so adding it to the 1000 already held would
    // wrap to a negative number. Held at the limit, the sum stays positive and still raises the
    // level.
    Inject(CCBattleClearMenu::kCmdBattleClear, Bytes(ClearAnswer(0, 1, 0x7FFFFFFFu, 1, 0, 1, 0)));
    EXPECT_GE(model.m_userInfo.m_nExp, 0);
    EXPECT_GT(model.m_userInfo.m_dLevel, 1);  // the held gain still passes the level thresholds
}

TEST_F(CampaignTest, SkipWhileGoldRollsShowsTheExperienceAtOnce) {
    CCBattleClearMenu* clear = Clear();
    GameInfo::s_gameInfo.m_strSelStage = "StageSmall1";
    // Amounts this large keep the numbers rolling over several frames, so the wait below can catch
    // the gold in the middle of its roll.
    Inject(CCBattleClearMenu::kCmdBattleClear, Bytes(ClearAnswer(0, 1, 90000, 1, 90000, 1, 0)));
    ASSERT_TRUE(Until([&] { return clear->GetState() == CCBattleClearMenu::kGoldRolling; }));
    clear->OnEnded(clear->GetSkipArea(), "");
    // The states are ordered and may move on within a frame, so the wait accepts any state from
    // kDoubles on instead of that one exactly.
    ASSERT_TRUE(Until([&] { return clear->GetState() >= CCBattleClearMenu::kDoubles; }));
    // Skipping jumps to the final values: neither number may stop at the point it had rolled to.
    EXPECT_EQ(clear->GetExpNumber()->GetValue(), 90000);
    EXPECT_EQ(clear->GetGoldNumber()->GetValue(), 90000);
    EXPECT_EQ(clear->GetStarsShown(), 0);  // grade 0 (none set) shows no stars
}

TEST_F(CampaignTest, StatusZeroShowsTheAccountBoxAnEmptyAnswerTheErrorBoxAndNeitherChangesAnything) {
    CCBattleClearMenu* clear = Clear();
    const double gold = GameInfo::s_gameInfo.m_userInfo.m_dMoney;
    const struct {
        const char* name;
        std::vector<unsigned char> body;
        const char* box;
    } cases[] = {
        {"status 0", {0, 0, 1, 0, 0, 0, 100}, "MainPanelTitleManyAccount"},
        {"no byte at all", {}, "MainPanelTitleError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first body has bytes after its status 0, and those must not be read as rewards. The
        // second has no status to read, which is an error and not a refusal, hence the other box.
        Inject(CCBattleClearMenu::kCmdBattleClear, c.body);
        EXPECT_EQ(clear->Warnings().GetTitleKey(), c.box);
        EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_dMoney, gold);
        // Still idle, so neither answer has started the result's animation.
        EXPECT_EQ(clear->GetState(), CCBattleClearMenu::kIdle);
    }
}

// One server keeps the player through the whole path: the battle, its clear, the purchase that the
// clear offers and the sweep that the grade makes possible. Each step relies on what the one
// before has stored.
TEST_F(CampaignTest, TheServerKeepsTheBattleItsClearAndTheSweepOfTheGradeFourStage) {
    ASSERT_TRUE(StartServer({"--dump-requests"}));
    CCBattleSmallMenu* list = Stages();
    CCBattleClearMenu* clear = Clear();
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& u = model.m_userInfo;
    // Gold, power and bag are noted before the battle, since the server's answers are checked as
    // changes to them.
    const double gold = u.m_dMoney;
    const int power = u.m_nPower;
    const size_t bag = u.m_vecBag.size();
    Press(list, "StageSmall3", true);
    ASSERT_TRUE(PumpUntil([&] { return Manager()->IsChangeScene(); }));
    // No battle is fought here, so its grade is put into the model by hand before the result menu
    // reads and sends it.
    model.m_battleClearInfo.m_byGrade = 4;
    Show(CCBattleClearMenu::kMenuId);
    ASSERT_TRUE(Until([&] { return clear->GetState() == CCBattleClearMenu::kCards_; }));
    // The clear request names stage 3 and grade 4.
    EXPECT_TRUE(ServerSaw(7, "000304"));
    EXPECT_EQ(u.m_dMoney, gold + 300);
    EXPECT_EQ(u.m_nPower, power - 6);
    EXPECT_EQ(u.m_vecBag.size(), bag + 1);  // the first clear's general
    EXPECT_EQ(model.GetEvaluate("StageSmall3"), 4);
    // A first clear of the boss stage offers the sale; buying it adds its general and charges the premium.
    ASSERT_TRUE(clear->GetResult().sale);
    // Continue works only once it is shown, which comes after the card state was reached.
    ASSERT_TRUE(Until([&] { return clear->IsContinueShown(); }));
    // The tap names the chapter map as its target, but with a sale on offer the popup comes first.
    // After the purchase the stage list is the current menu.
    clear->OnEnded(clear->GetContinueArea(), CCBattleBigMenu::kMenuId);
    const double premium = u.m_dPremium;
    clear->OnEnded(clear->GetSalePopup()->GetBuyButton(), "");
    // One general from the first clear and one from the sale make two more than at the start.
    ASSERT_TRUE(PumpUntil([&] { return u.m_vecBag.size() == bag + 2; }));
    EXPECT_EQ(u.m_dPremium, premium - 100);
    EXPECT_EQ(Manager()->GetCurMenuId(), CCBattleSmallMenu::kMenuId);
    // The stage now sweeps.
    u.m_dLevel = 12;
    // The sweep needs the grade 4 that the clear above has just stored. With grade 3 the client
    // would refuse it.
    Press(list, "StageSmall3", false);
    ASSERT_TRUE(PumpUntil([&] { return list->GetCleanOutPopUp()->IsShown(); }));
    EXPECT_EQ(list->GetCleanOutPopUp()->GetCardCount(), 1);
    EXPECT_EQ(u.m_dBattleClear, 7);
}

}  // namespace

namespace {
// Replaces all stage records, so a stage that is not named has no record at all, which differs
// from a record with grade 0. Pointers into the old vector do not outlive the call.
void OwnStages(const std::vector<std::pair<int, int>>& numberAndGrade) {
    auto& small = GameInfo::s_gameInfo.m_userInfo.m_mapInfo.m_vecSmall;
    small.clear();
    for (const auto& s : numberAndGrade) {
        SUserSmallMapInfo own;
        own.m_usNumber = static_cast<unsigned short>(s.first);
        own.m_strId = "StageSmall" + std::to_string(s.first);
        own.m_byGrade = static_cast<uint8_t>(s.second);
        small.push_back(own);
    }
}
// A part that is missing or is no CCMenuAnime gives false, just like a hidden one. A false result
// therefore does not prove that the part exists.
bool PartShown(CCPaperStageButton* card, const char* key) {
    auto* part = dynamic_cast<CCMenuAnime*>(card->GetChild(key));
    return part && part->IsShown();
}
}  // namespace

TEST_F(CampaignTest, TheChapterMapListsByProgressLocksByLevelAndMarksUngradedChapters) {
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& u = model.m_userInfo;
    struct Case {
        double progress, level;
        std::vector<std::pair<int, int>> stages;
        bool listed, locked, fresh;
        int evaluation;
    } cases[] = {
        {0, 5, {{1, 0}}, false, true, false, 0},                  // progress below the unlock stage 1
        {1, 0, {{1, 0}}, true, true, false, 0},                   // listed, but the level is below 1
        {5, 5, {{1, 3}, {2, 0}}, true, false, true, 0},           // a stage without a grade: "New"
        {5, 5, {{1, 3}, {2, 2}, {3, 1}}, true, false, false, 1},  // the lowest grade, no "New"
        {5, 5, {{1, 3}, {2, 2}}, true, false, true, 0},           // stage 3 has no record: grade 0
    };
    for (const Case& c : cases) {
        // The trace number joins both values, so progress 1 with level 0 shows as 100.
        SCOPED_TRACE(c.progress * 100 + c.level);
        u.m_dStageProgress = c.progress;
        u.m_dLevel = c.level;
        OwnStages(c.stages);
        // Cleared so that the check near the end of the loop proves that moving in stores the
        // map's id.
        model.m_strCurMapMenu.clear();
        // Each row builds a new map, since an unlock or a listing made by the row before would
        // stay. The map is not given to the manager, so the test releases it itself.
        CCBattleBigMenu* big = CCBattleBigMenu::create(Manager());
        big->OnMoveIn();
        SBigMapLevInfo* chapter = big->FindMapInfo("StageBig1");
        ASSERT_NE(chapter, nullptr);
        CCPaperStageButton* card = big->FindStageButton(chapter);
        ASSERT_NE(card, nullptr);
        // The progress alone decides whether the chapter is listed. In the second row it is listed
        // while still locked by level.
        EXPECT_EQ(big->GetListButtons().size(), c.listed ? 1u : 0u);
        EXPECT_EQ(chapter->m_byLocked != 0, c.locked);
        // A locked card keeps its target id but must not change menus, so the two are checked
        // apart.
        EXPECT_EQ(card->IsChange(), !c.locked);
        EXPECT_EQ(card->GetTargetId(), CCBattleSmallMenu::kMenuId);
        // All three stages are named even where the player has a record of one, so the ids do not
        // come from the player's records.
        EXPECT_EQ(chapter->m_vecStageId,
                  (std::vector<std::string>{"StageSmall1", "StageSmall2", "StageSmall3"}));
        // The chapter takes the lowest grade of its stages, and a missing record counts as 0:
        // grades 3, 2 and 1 give 1, while 3, 2 and no record give 0.
        EXPECT_EQ(CCBattleBigMenu::CheckBigEvaluate(*chapter), c.evaluation);
        if (c.listed) {
            EXPECT_EQ(PartShown(card, "LockPaper"), c.locked);
            // The lock wins over the mark: the second row has an ungraded stage, but its locked
            // card shows no "New".
            EXPECT_EQ(PartShown(card, "New"), c.fresh);
        }
        EXPECT_EQ(model.m_strCurMapMenu, CCBattleBigMenu::kMenuId);
        big->OnMoveOut();
        big->release();
    }
}

TEST_F(CampaignTest, TheChapterMapUnlocksOnceTheLevelIsReachedAndSelectingStoresTheChapter) {
    GameInfo& model = GameInfo::s_gameInfo;
    // Progress 2 lists the chapter and level 0 locks it, which is the state the test starts from.
    model.m_userInfo.m_dStageProgress = 2;
    model.m_userInfo.m_dLevel = 0;
    OwnStages({{1, 2}});
    auto* big = CCBattleBigMenu::create(Manager());
    AddMenu(CCBattleBigMenu::kMenuId, big);
    big->OnMoveIn();
    CCPaperStageButton* card = big->FindStageButton(big->FindMapInfo("StageBig1"));
    ASSERT_NE(card, nullptr);
    model.m_strSelChapter.clear();
    big->OnSelect(card);  // locked: the chapter is stored, the card does not change menus
    EXPECT_EQ(big->GetSelectId(), "StageBig1");
    EXPECT_EQ(model.m_strSelChapter, "StageBig1");
    EXPECT_FALSE(card->IsChange());
    // A null card must leave the selection as it was.
    big->OnSelect(nullptr);
    EXPECT_EQ(big->GetSelectId(), "StageBig1");

    model.m_userInfo.m_dLevel = 3;
    // The locks are worked out anew here without leaving the map, so the card that is already on
    // screen opens up.
    big->ShowMapLevel();
    EXPECT_TRUE(card->IsChange());
    EXPECT_FALSE(PartShown(card, "LockPaper"));
    model.m_userInfo.m_dLevel = 0;  // an unlock is never taken back
    big->ShowMapLevel();
    EXPECT_TRUE(card->IsChange());
    EXPECT_EQ(big->GetListButtons().size(), 1u);  // listed once
    ASSERT_NE(big->FindMapInfo("StageBig1"), nullptr);
    // The lookups by card and by id must lead to the same record, and an unknown id gives null.
    EXPECT_EQ(big->FindMapInfo(card), big->FindMapInfo("StageBig1"));
    EXPECT_EQ(big->FindMapInfo("StageBig9"), nullptr);
}

TEST_F(CampaignTest, StageCardsShowTheChapterTitleStarsByGradeNewMarksAndTheLockLevel) {
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_userInfo.m_dStageProgress = 5;
    model.m_userInfo.m_dLevel = 1;
    OwnStages({{1, 4}, {3, 1}});  // stage 1 with three stars, stage 2 without a record, stage 3 no stars
    // Added before the list is created, so the pictures are there when its cards are built.
    AddAtlas(
        "NewStage",
        {{"NewStageArrow1.png", 40, 40}, {"NewStageArrow2.png", 40, 40}, {"NewStageFlash1.png", 40, 40}});
    CCBattleSmallMenu* list = Stages();
    CCMenuTopTitle* title = list->GetTopTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsShown());
    // The title is also held as a child under a fixed key, and both ways must give the same
    // object.
    EXPECT_EQ(list->GetChild(CCBattleSmallMenu::kTitleKey), title);
    EXPECT_EQ(title->GetRes().m_strFrame, "MapTitle1.png");  // the chapter's title pictures

    // The card is used without a null check, so the id must be one the list holds. Null comes back
    // when the card has no star part.
    auto stars = [&](const char* id) {
        return dynamic_cast<CCLabelAtlasStar*>(list->FindPaperStageButton(id)->GetChild("Star"));
    };
    ASSERT_NE(stars("StageSmall1"), nullptr);
    EXPECT_TRUE(stars("StageSmall1")->IsShown());
    EXPECT_EQ(stars("StageSmall1")->GetStarCount(), 3);
    EXPECT_FALSE(PartShown(list->FindPaperStageButton("StageSmall1"), "New"));
    EXPECT_FALSE(stars("StageSmall3")->IsShown());  // cleared without stars

    // Stage 2 (no record) is locked by level; once unlocked it is new: the mark fades in and the two marks
    // under it loop.
    SSmallMapLevInfo* second = list->FindMapInfo(std::string("StageSmall2"));
    CCPaperStageButton* card = list->FindPaperStageButton("StageSmall2");
    ASSERT_NE(second, nullptr);
    // The rest of the test depends on this lock. With stage 2 open from the start there would be
    // no change to observe.
    ASSERT_TRUE(second->m_byLocked);  // its unlock level is above the player's
    EXPECT_TRUE(PartShown(card, "LockPaper"));
    EXPECT_FALSE(PartShown(card, "New"));
    auto* lev = dynamic_cast<CCLabelAtlasNumber*>(card->GetChild("LockLev"));
    ASSERT_NE(lev, nullptr);
    EXPECT_TRUE(lev->IsShown());
    // The number on a locked card is the level that the stage needs, not the one the player has.
    EXPECT_EQ(lev->GetValue(), second->m_nUnlockLevel);
    model.m_userInfo.m_dLevel = 99;
    // Raising the level alone does not refresh the cards, so the list is left and entered again.
    // The pointers to the record, the card and the number are used afterwards, so the list has to
    // keep these objects.
    list->OnMoveOut();
    list->OnMoveIn();
    ASSERT_FALSE(second->m_byLocked);
    EXPECT_FALSE(lev->IsShown());
    EXPECT_TRUE(PartShown(card, "New"));
    for (const char* key : {"Evaluate", "EvaluateFlash"}) {
        auto* mark = dynamic_cast<CCMenuAnime*>(card->GetChild(key));
        ASSERT_NE(mark, nullptr) << key;
        EXPECT_TRUE(mark->IsShown()) << key;
        ASSERT_NE(mark->GetSprite(), nullptr);
        // A looping mark always has an action running, so zero here would mean that it stands
        // still.
        EXPECT_GT(mark->GetSprite()->numberOfRunningActions(), 0u) << key;
    }

    // Leaving hides the title and every part; coming back keeps the one title.
    list->OnMoveOut();
    EXPECT_FALSE(title->IsShown());
    EXPECT_FALSE(PartShown(card, "Evaluate"));
    // The stars were visible before, so this shows that graded cards are hidden too.
    EXPECT_FALSE(stars("StageSmall1")->IsShown());
    list->OnMoveIn();
    EXPECT_EQ(list->GetTopTitle(), title);
    EXPECT_TRUE(title->IsShown());
}

// The names are the script name, a number from 1 up to the count, and ".png". A count that is no
// number gives an empty list.
TEST(CampaignAnimes, AnAnimationRowNamesOneFramePerCount) {
    CAnimationTable row;
    row.m_strScriptName = "NewStageArrow";
    row.m_strAnimation = "3";
    EXPECT_EQ(AnalyseAnimes(row),
              (std::vector<std::string>{"NewStageArrow1.png", "NewStageArrow2.png", "NewStageArrow3.png"}));
    row.m_strAnimation = "x";
    EXPECT_TRUE(AnalyseAnimes(row).empty());
}

// Rules that need the tables only.
class CampaignRules : public menutest::MenuTest {};

TEST_F(CampaignRules, LevelUpsUpToTheTopLevelCountAndTheTopLevelKeepsItsExperienceFull) {
    // Levels 61 to 100 on top of the sample table: level n needs 1000 + n experience, leader power n.
    std::string rows =
        "ID,UserUpExp,UserPower,LeaderPower,UserHp,,UserRebirthMoney,StarExp1,EatExp1,SoldierUpMoney\n";
    for (int n = 61; n <= 100; ++n) {
        // Level 61 becomes "61,1061,161,61,961,61,561,0,0,0". The added leading digits keep the
        // columns apart, so a leader power of 161 would show that the wrong one was read.
        const std::string v = std::to_string(n);
        rows += v + "," + std::to_string(1000 + n) + ",1" + v + "," + v + ",9" + v + "," + v + ",5" + v +
                ",0,0,0\n";
    }
    ASSERT_TRUE(testenv::AddTableRows(CGameTable::s_gameTable.m_UpgradeLevel, rows));
    struct Case {
        const char* name;
        int level, exp;
        bool rose;
        int levelAfter, expAfter;
    };
    // From 98 with 2197 experience, 1098 go for level 98 and 1099 for level 99, which leaves 0. As
    // 100 is the top level, its experience is then set to the full 1100. From 60, 360000 and 1061
    // are used up and 2 remain at level 62.
    const Case cases[] = {
        {"99 rises to 100", 99, 1099 + 7, true, 100, 1100},
        {"98 rises twice to 100", 98, 1098 + 1099, true, 100, 1100},
        {"99 one short stays", 99, 1098, false, 99, 1098},
        {"100 keeps its experience full", 100, 3, false, 100, 1100},
        {"60 rises into the added rows", 60, 360000 + 1061 + 2, true, 62, 2},
    };
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        u.m_dLevel = c.level;
        u.m_nExp = c.exp;
        // For level 60 this gives 1060, but the expected result needs the table's 360000. The
        // thresholds must therefore come from the table and not from this field.
        u.m_nNextExp = 1000 + c.level;
        // Set to zero so that the value written by a level-up can be told from an old one.
        u.m_nLeaderPower = 0;
        // The result tells whether a level was gained, not whether anything changed: at level 100
        // it is false, although the experience goes from 3 to 1100.
        EXPECT_EQ(CCBattleClearMenu::CheckUserLevUp(), c.rose);
        EXPECT_EQ(static_cast<int>(u.m_dLevel), c.levelAfter);
        EXPECT_EQ(u.m_nExp, c.expAfter);
        if (c.rose) {
            EXPECT_EQ(u.m_nLeaderPower, c.levelAfter);
            EXPECT_EQ(u.m_nNextExp, 1000 + c.levelAfter);
        }
    }
}

TEST_F(CampaignRules, EachConditionCellGivesItsText) {
    // Soldier names are not numbered like the cells: 400 leads to SoldierName_006 and 500 to
    // SoldierName_005. The doubled percent sign in StageWord_11 prints as one.
    ASSERT_TRUE(testenv::AddTableRows(CGameTable::s_gameTable.m_LanguageLocal,
                                      "ID,Type,Rule,ZH,KR,JP,ENG\n"
                                      "StageWord_1,0,0,Win in %d turns,,,\n"
                                      "StageWord_2,0,0,Beat every enemy,,,\n"
                                      "StageWord_3,0,0,Within %d seconds,,,\n"
                                      "StageWord_4,0,0,Only %s fight,,,\n"
                                      "StageWord_5,0,0,Within %d moves,,,\n"
                                      "StageWord_6,0,0,Combo %d,,,\n"
                                      "StageWord_7,0,0,Keep %d health,,,\n"
                                      "StageWord_8,0,0,%s must survive,,,\n"
                                      "StageWord_11,0,0,Keep %d%% of the wall,,,\n"
                                      "StageWord_12,0,0,No time limit,,,\n"
                                      "StageWord_13,0,0,No move limit,,,\n"
                                      "SoldierName_005,0,0,Siege engines,,,\n"
                                      "SoldierName_006,0,0,Healers,,,\n"));
    const struct {
        // A cell is a kind and an optional value, split by a semicolon. A negative value for kinds
        // 3 and 5 picks the texts without a limit, StageWord_12 and StageWord_13. Kind 11 holds
        // hundredths of a percent with the rest cut off, so 3333 gives 33.
        const char* cell;
        const char* text;
    } cases[] = {
        {"1;12", "Win in 12 turns"},
        {"2", "Beat every enemy"},
        {"2;7", "Beat every enemy"},
        {"3;90", "Within 90 seconds"},
        {"3;-1", "No time limit"},
        {"4;400", "Only Healers fight"},
        {"4;500", "Only Siege engines fight"},
        {"5;30", "Within 30 moves"},
        {"5;-5", "No move limit"},
        {"6;4", "Combo 4"},
        {"7;250", "Keep 250 health"},
        {"8;10001", "Arden must survive"},
        {"11;5000", "Keep 50% of the wall"},
        {"11;3333", "Keep 33% of the wall"},
        {"9;1", "Error Condition!"},
        {"", "Error Condition!"},
        {"x;3", "Error Condition!"},
    };
    std::vector<std::string> cells;
    for (const auto& c : cases) cells.push_back(c.cell);
    const std::vector<std::string> texts = CCLevWatchPopup::SpliteConditionString(cells);
    // There is one text per cell, even for a bad one. The count must match before the loop indexes
    // both lists side by side.
    ASSERT_EQ(texts.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(texts[i], cases[i].text) << cases[i].cell;
}

TEST_F(CampaignTest, AKeptAnswerIsAppliedOnceAndARankSResultSpinsItsFirstClearAway) {
    CCBattleClearMenu* clear = Clear();
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& u = model.m_userInfo;
    model.m_strSelStage = "StageSmall3";
    OwnStages({{1, 4}, {2, 4}, {3, 0}});
    clear->OnBattleClear();  // nothing kept
    EXPECT_EQ(clear->Warnings().GetTitleKey(), "MainPanelTitleManyAccount");
    EXPECT_EQ(clear->GetState(), CCBattleClearMenu::kIdle);

    SBattleClearInfo& kept = model.m_battleClearInfo;
    // The kept record is filled by hand with what a parsed answer would hold. The flag marks it as
    // waiting, and OnBattleClear clears it when it applies the record.
    kept.m_bKept = true;
    kept.m_byResult = 1;
    kept.m_unBaseGold = 100;
    // The record holds the base gold and the multiplier apart, so 100 times 2 must add 200.
    kept.m_fGoldMultiplier = 2;
    kept.m_fExpMultiplier = 1;
    kept.m_byGrade = 4;
    kept.m_usStage = 3;
    kept.m_bFirstClear = true;
    kept.m_unPremiumBonus = 25;
    kept.m_vecDrop.assign(1, SDropRewardItem());
    kept.m_vecDrop[0].m_byType = 3;
    kept.m_vecDrop[0].m_unId = 3;
    kept.m_vecDrop[0].m_unCount = 10;
    // One below the cleared stage 3, so that applying the record moves the progress to 3.
    u.m_dStageProgress = 2;
    const double gold = u.m_dMoney, material = u.m_dSoldierUpgrade, premium = u.m_dPremium;
    clear->OnBattleClear();
    EXPECT_FALSE(kept.m_bKept);
    EXPECT_EQ(u.m_dMoney, gold + 200);
    EXPECT_EQ(u.m_dSoldierUpgrade, material + 10);
    EXPECT_EQ(u.m_dStageProgress, 3);
    EXPECT_EQ(model.GetEvaluate("StageSmall3"), 4);
    EXPECT_EQ(clear->GetCardCount(), 1);
    EXPECT_EQ(u.m_dPremium, premium);  // an applied answer clears rank S

    // Set after the record was applied, because applying it resets the rank and an earlier call
    // would be lost.
    clear->SetRankS(true);
    ASSERT_TRUE(Until([&] { return clear->GetState() == CCBattleClearMenu::kCards_; }));
    EXPECT_TRUE(clear->IsFirstBloodShown());
    EXPECT_TRUE(clear->IsRankSShown());
    EXPECT_FALSE(clear->GetNextLvPanel()->IsShown());  // no step leads to the next-level panel
    // Ninety frames let the spin run to its end: three full turns make 1080 degrees, and the mark
    // has faded out by then.
    testenv::StepFrames(90);
    const engine::Sprite* first = clear->GetFirstBloodMark()->GetSprite();
    EXPECT_NEAR(first->getRotation(), 1080, 1);
    EXPECT_EQ(first->getOpacity(), 0);

    // Applied once: a second call finds nothing kept.
    clear->OnBattleClear();
    EXPECT_EQ(u.m_dMoney, gold + 200);
    EXPECT_EQ(u.m_dSoldierUpgrade, material + 10);
    // A rank-S result adds the record's premium bonus.
    clear->SetRankS(true);
    // The call pays the bonus of 25 from the record although it is no longer marked as kept, so
    // the flag guards OnBattleClear and not this step.
    clear->GetBattleClearInfo();
    EXPECT_EQ(u.m_dPremium, premium + 25);
}

TEST_F(CampaignTest, RankSNeedsTheCampaignMapAndEveryStageOfTheChapterAtGradeFour) {
    CCBattleClearMenu* clear = Clear();
    Stages();
    GameInfo& model = GameInfo::s_gameInfo;
    const struct {
        const char* name;
        const char* map;
        std::vector<std::pair<int, int>> stages;
        bool rankS;
    } cases[] = {
        {"every stage at 4", "BATTLE_BIG", {{1, 4}, {2, 4}, {3, 4}}, true},
        {"one stage at 3", "BATTLE_BIG", {{1, 4}, {2, 3}, {3, 4}}, false},
        {"a stage without a record", "BATTLE_BIG", {{1, 4}, {2, 4}}, false},
        {"the hero map", "BATTLE_HERO_BIG", {{1, 4}, {2, 4}, {3, 4}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rank S needs grade 4 for each of the chapter's three stages. Grades 4, 3 and 4 fail, and
        // so does a stage without a record, however good the others are.
        OwnStages(c.stages);
        // The hero map fails even with every stage at 4, so the map is part of the condition and
        // not just the place where the menu returns to.
        model.m_strCurMapMenu = c.map;
        model.m_strSelChapter = "StageBig1";
        EXPECT_EQ(clear->CheckRankS(), c.rankS);
    }
}

TEST_F(CampaignTest, ANewChapterIsOneWhoseCardTheMapHasNotListedAndTheProgressReaches) {
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& u = model.m_userInfo;
    u.m_dLevel = 5;
    u.m_dStageProgress = 0;
    // With no records and progress 0 the map created below lists nothing, which leaves its chapter
    // open to count as new later.
    OwnStages({});
    CCBattleClearMenu* clear = Clear();
    auto* big = CCBattleBigMenu::create(Manager());  // built before the player had a stage
    AddMenu(CCBattleBigMenu::kMenuId, big);
    EXPECT_FALSE(clear->GetNewBattleBig());  // no stage record
    OwnStages({{1, 2}});
    EXPECT_FALSE(clear->GetNewBattleBig());  // the progress is below the chapter's unlock stage
    u.m_dStageProgress = 1;
    // Both conditions now hold: progress 1 reaches the unlock stage 1, and the chapter's card is
    // not in the map's list yet.
    EXPECT_TRUE(clear->GetNewBattleBig());
    // The map lists by the progress it held when it last showed: its second showing lists the chapter.
    big->ShowMapLevel();
    big->ShowMapLevel();
    ASSERT_EQ(big->GetListButtons().size(), 1u);
    // The progress is unchanged, so it is the listing alone that ends the chapter's being new.
    EXPECT_FALSE(clear->GetNewBattleBig());
}
