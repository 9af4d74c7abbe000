// The lotteries: the hub's client checks and countdowns, each draw on the wire with its statuses, the
// reveal of a single draw and of the ten-draw grid.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "menu/boxes/CCWarnBagFullPopup.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "engine/Sprite.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuHarness.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCAddBagMenu.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/social/lotteries/CCLotteryGodMenu.h"
#include "menu/social/lotteries/CCLotteryMenuEx.h"
#include "menu/social/lotteries/CCLotteryNormalMenu.h"
#include "menu/social/lotteries/CCLotteryPvpMenu.h"
#include "menu/social/lotteries/LotteryPopup.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/ByteBuffer.h"
#include "support/TestEnv.h"
#include "ui/ResFactory.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"
#include "ui/numbers/CCLabelAtlasNTM.h"

namespace {

// Milliseconds a test has skipped, added to the real clock by OffsetTick. The tests push this
// offset forward, run a frame and look at what the hub, the popup and the reveal screen show, so
// flashes and countdowns pass without waiting. Draw answers reach the menus in two ways: from a
// test server after a real command, or as bytes built by GodAnswer and injected, which needs no
// server. Both end in the shared GameInfo, where the tests read points, premium, bag and
// countdowns. It is atomic because socket threads read the clock while a test moves it.
std::atomic<uint32_t> g_tickOffset{0};
// The real clock moved on by what the test let pass (socket threads read it too).
uint32_t OffsetTick() {
    static const auto start = std::chrono::steady_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    return static_cast<uint32_t>(ms) + 100000 + g_tickOffset.load();
}

// Copies the written bytes out, so the result outlives the buffer and a test can cut it short
// before injecting it.
std::vector<unsigned char> Bytes(const ByteBuffer& b) {
    return std::vector<unsigned char>(b.contents(), b.contents() + b.size());
}

// A premium draw answer: status 1, the type, the free flag and count, the cost and n generals.
std::vector<unsigned char> GodAnswer(uint8_t type, bool free, uint32_t seconds, uint16_t cost, int n,
                                     uint8_t count = 3, int firstBagId = 700) {
    ByteBuffer b(0);
    PutByte(b, 1);
    PutByte(b, type);
    PutByte(b, free ? 1 : 0);
    PutByte(b, count);
    // The seconds are present just when the free flag is 1. Without the flag the cost follows the
    // count directly, so a reader has to look at the flag before it knows where the cost starts.
    if (free) b << seconds;
    b << cost << static_cast<uint32_t>(n);
    for (int i = 0; i < n; ++i) {
        SUserGeneralInfo g;
        // The ids alternate between two generals while the bag ids run on from firstBagId. Ten
        // generals from 700 take 700 to 709, so repeated general ids still make separate bag
        // entries.
        g.m_strGeneralId = i % 2 ? "10002" : "10001";
        g.m_nBagId = firstBagId + i;
        g.m_nLevel = 1;
        RecordCodec::WriteBagGeneral(b, g);
    }
    return Bytes(b);
}

class LotteryDrawTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        // The offset goes back to zero for each test, while the start point inside OffsetTick
        // stays the same for the whole run.
        g_tickOffset = 0;
        clock_seam::SetTick(OffsetTick);
        AddAtlas("FrameLottery", {{"LotteryNormalButton.png", 180, 240},
                                  {"LotteryPvpButton.png", 180, 240},
                                  {"LotteryGodButton.png", 180, 240},
                                  {"ButtonAllGenerals.png", 100, 60},
                                  {"MonthRewardOK.png", 120, 50},
                                  {"LotteryFlash1.png", 100, 100},
                                  {"LotteryFlash2.png", 100, 100},
                                  {"LotteryFlash3.png", 100, 100},
                                  {"LotteryResultLight.png", 100, 100},
                                  {"TitleLottery.png", 200, 60},
                                  {"TitleLotteryResult.png", 200, 60}});
        AddAtlas("FrameStage", {{"DrawPanel.png", 500, 400}});
        AddAtlas("MainPanel", {{"DrawOnce.png", 120, 50},
                               {"DrawTen.png", 120, 50},
                               {"DrawPrice.png", 80, 30},
                               {"DrawFree.png", 80, 30},
                               {"LotteryGodPanelWord1.png", 200, 30},
                               {"LotteryGodPanelWord2.png", 200, 30},
                               {"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        GameInfo& g = GameInfo::s_gameInfo;
        // Both countdowns start at zero with a fresh stamp, so a single premium draw is free
        // unless a test sets other values.
        g.m_nPremiumFreeSeconds = g.m_nDuelFreeSeconds = 0;
        g.m_ullPremiumFreeTick = g.m_ullDuelFreeTick = QvoTimeUtil::GetTickCount();
    }
    void TearDown() override {
        // The harness is taken down first, while the test clock is still in place, and the clock
        // is released after it. This is the reverse of SetUp.
        MenuHarness::TearDown();
        clock_seam::SetTick(nullptr);
    }
    // Starts no server, so tests that send real commands start one first and the others inject
    // their answers. RMB_SHOP is a recording menu that stands as the target for shortfalls. The
    // hub is shown last, once the menus it leads to are registered.
    void Build() {
        m_hub = CCLotteryMenuEx::create(Manager());
        AddMenu(CCLotteryMenuEx::kMenuId, m_hub);
        m_friend = CCLotteryNormalMenu::create(Manager());
        AddMenu(CCLotteryNormalMenu::kMenuId, m_friend);
        m_god = CCLotteryGodMenu::create(Manager());
        AddMenu(CCLotteryGodMenu::kMenuId, m_god);
        m_pvp = CCLotteryPvpMenu::create(Manager());
        AddMenu(CCLotteryPvpMenu::kMenuId, m_pvp);
        Register<menutest::RecordingMenu>("RMB_SHOP");
        Show(CCLotteryMenuEx::kMenuId);
    }
    // Lets the flash run out: the results show 1.7 s after the answer.
    void PassFlash() {
        // 1800 ms is just past the 1.7 s of the flash, and the one frame after it lets the menu
        // notice.
        g_tickOffset += 1800;
        Frame();
    }
    // Moves the clock in one jump and then runs a single frame, however long the jump. A countdown
    // therefore has to work from the tick and not from the number of frames.
    void Advance(uint32_t ms) {
        g_tickOffset += ms;
        Frame();
    }
    static void NextWallSecond() {
        static int64_t wall = 1700000000000;
        wall += 1000;
        SetWallMs(wall);
    }

    CCLotteryMenuEx* m_hub = nullptr;
    CCLotteryNormalMenu* m_friend = nullptr;
    CCLotteryGodMenu* m_god = nullptr;
    CCLotteryPvpMenu* m_pvp = nullptr;
};

// The single draw costs 280 unless its countdown is at zero, and the ten draw costs 2680 whether
// or not a free draw is ready. A price met exactly is enough. 279.5 must be refused, which would
// fail if the premium were rounded to 280 before the comparison.
TEST_F(LotteryDrawTest, PremiumClientChecksCompareTheFloatAndTheCountdown) {
    ASSERT_TRUE(StartServer());
    Build();
    const struct {
        const char* name;
        bool ten;
        int countdown;  // premium free-draw seconds
        double premium;
        bool sent;
    } cases[] = {
        {"free single with little premium", false, 0, 10, true},
        {"single under a countdown with 279.5", false, 600, 279.5, false},
        {"single under a countdown with 280", false, 600, 280, true},
        {"ten with 2679 and no countdown", true, 0, 2679, false},
        {"ten with 2680", true, 600, 2680, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameInfo& g = GameInfo::s_gameInfo;
        g.m_nPremiumFreeSeconds = c.countdown;
        g.m_ullPremiumFreeTick = QvoTimeUtil::GetTickCount();
        g.m_userInfo.m_dPremium = c.premium;
        // The seconds and the stamp were written straight into GameInfo, so the hub is told to
        // take them up before the draw is pressed.
        m_hub->ResetGodFreeTime();
        // A new menu for each case, under its own id, starts with no awaited command and no open
        // box. With a shared menu, a command sent by one case could pass for the next one's.
        auto* god = CCLotteryGodMenu::create(Manager());
        AddMenu("GOD_" + std::to_string(n++), god);
        god->OnEnded(c.ten ? god->GetTenButton() : god->GetOnceButton(), "");
        // The two checks are opposites: a press either leaves the draw command awaited or opens
        // the shortfall box, and must not do both.
        EXPECT_EQ(god->GetLastAwaitedCommand() == CCLotteryGodMenu::kCmdDraw, c.sent);
        EXPECT_EQ(god->GetWarnings().IsOpen(), !c.sent);
        if (!c.sent) {
            EXPECT_EQ(god->GetWarnings().GetTitleKey(), "MainPanelTitleRMB");
        }
        if (c.sent) {
            EXPECT_EQ(god->GetChoice(), c.ten ? 1 : 0);
            // A draw changes both the user's totals and the bag, so both parts are asked for in
            // the refresh.
            EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskBase | GameInfo::kMaskBag);
            EXPECT_EQ(Manager()->GetRefreshTarget(), "PARTY");
        }
    }
}

TEST_F(LotteryDrawTest, CountdownsShowTheSecondsLeftAndFreeAtZero) {
    // Passed time counts in whole seconds and the result stops at zero. With 30 stored and 10500
    // ms gone, 10 seconds have passed and 20 are left; with 999 ms gone, 3725 stays 3725; with 5
    // stored and 10 s gone, the result is 0 and not -5.
    const struct {
        int stored;
        uint32_t agoMs;
        int left;
    } cases[] = {{5, 10000, 0}, {30, 10500, 20}, {30, 0, 30}, {3725, 999, 3725}, {0, 0, 0}};
    for (const auto& c : cases) {
        const uint64_t stamp = QvoTimeUtil::GetTickCount() - c.agoMs;
        EXPECT_EQ(CCLotteryMenuEx::SecondsLeft(stamp, c.stored), c.left) << c.stored << " " << c.agoMs;
    }
    Build();
    GameInfo& g = GameInfo::s_gameInfo;
    // Stamped 10 s ago with 5 stored seconds: 00:00:00 and "Free", and the popup's once picture is free.
    g.m_nPremiumFreeSeconds = 5;
    g.m_ullPremiumFreeTick = QvoTimeUtil::GetTickCount() - 10000;
    g.m_nDuelFreeSeconds = 90;
    g.m_ullDuelFreeTick = QvoTimeUtil::GetTickCount();
    // Leaving the hub and coming back makes it read the countdowns just written, in place of the
    // ones it was built with.
    Show("RMB_SHOP");
    Show(CCLotteryMenuEx::kMenuId);
    Frame();
    EXPECT_EQ(m_hub->GetGodShownSeconds(), 0);
    EXPECT_TRUE(m_hub->GetFreeLabel(true)->IsShown());
    EXPECT_FALSE(m_hub->GetPriceLabel(true)->IsShown());
    EXPECT_FALSE(m_hub->GetCodeTime(true)->IsShown());
    EXPECT_TRUE(m_hub->GetPopup()->IsOnceFree());
    // The two kinds are independent: the duel countdown still runs and shows its price while the
    // premium one is already free. In the getters, true selects premium and false selects duel.
    EXPECT_EQ(m_hub->GetPvpShownSeconds(), 90);
    EXPECT_FALSE(m_hub->GetFreeLabel(false)->IsShown());
    EXPECT_TRUE(m_hub->GetPriceLabel(false)->IsShown());
    EXPECT_TRUE(m_hub->GetCodeTime(false)->IsShown());
    EXPECT_EQ(m_hub->GetCodeTime(false)->GetInfo().text, "00:01:30;<=");
    // 31 seconds off the 90 leave 59, so the text drops below the minute after a single frame.
    Advance(31000);
    EXPECT_EQ(m_hub->GetCodeTime(false)->GetInfo().text, "00:00:59;<=");

    // A premium answer with free flag 0 leaves the countdown; with 1 the hub counts the new one down and
    // the once picture turns to the price on the hub's next frame.
    Inject(CCLotteryGodMenu::kCmdDraw, GodAnswer(0, false, 0, 0, 1));
    EXPECT_EQ(g.m_nPremiumFreeSeconds, 5);
    Inject(CCLotteryGodMenu::kCmdDraw, GodAnswer(0, true, 600, 0, 1));
    EXPECT_EQ(g.m_nPremiumFreeSeconds, 600);
    EXPECT_EQ(m_hub->GetGodShownSeconds(), 600);
    EXPECT_TRUE(m_hub->GetPopup()->IsOnceFree());
    Frame();
    EXPECT_FALSE(m_hub->GetPopup()->IsOnceFree());
    EXPECT_TRUE(m_hub->GetCodeTime(true)->IsShown());
    EXPECT_FALSE(m_hub->GetFreeLabel(true)->IsShown());
}

// The text has no place for days: 86461 seconds are one day and 61 seconds, and show as 00:01:01.
// The value 3725 splits into 1 hour, 2 minutes and 5 seconds, and 100 with 40500 ms gone leaves
// 60, shown as 00:01:00.
TEST_F(LotteryDrawTest, CountdownTextsCarryHoursMinutesSecondsAndTheirSuffix) {
    Build();
    const struct {
        int stored;
        uint32_t agoMs;
        const char* text;
    } cases[] = {
        {90, 0, "00:01:30;<="},         {3725, 0, "01:02:05;<="},  {59, 0, "00:00:59;<="},
        {86400 + 61, 0, "00:01:01;<="}, {5, 10000, "00:00:00;<="}, {100, 40500, "00:01:00;<="},
    };
    GameInfo& g = GameInfo::s_gameInfo;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        g.m_nPremiumFreeSeconds = g.m_nDuelFreeSeconds = c.stored;
        g.m_ullPremiumFreeTick = g.m_ullDuelFreeTick = QvoTimeUtil::GetTickCount() - c.agoMs;
        // The resets rewrite both texts at once, so no frame is needed between setting the values
        // and reading them.
        m_hub->ResetGodFreeTime();
        m_hub->ResetPvpFreeTime();
        EXPECT_EQ(m_hub->GetCodeTime(true)->GetInfo().text, c.text);
        EXPECT_EQ(m_hub->GetCodeTime(false)->GetInfo().text, c.text);
    }
}

TEST_F(LotteryDrawTest, BuyingBagSpaceFromAFullBagReturnsToTheLottery) {
    ASSERT_TRUE(StartServer());
    Build();
    auto* addBag = CCAddBagMenu::create(Manager());
    AddMenu(CCAddBagMenu::kMenuId, addBag);
    Register<menutest::RecordingMenu>("JADE");
    Manager()->InitMenuUserInto();
    CCBagList* bag = Manager()->GetBagList();
    // Setting the limit to the present count makes the bag full without adding generals.
    bag->SetMaxCount(bag->GetCount());
    GameInfo::s_gameInfo.m_userInfo.m_dPremium = 500;
    m_hub->OnEnded(m_hub->GetFriendButton(), "");
    CCWarnBagFullPopup* box = addBag->GetBagFullPopup();
    ASSERT_TRUE(box->IsShown());
    // The hub's press leaves its own id with the bag menu, and this is what brings the player back
    // after the purchase. No draw has been sent at this point.
    EXPECT_EQ(addBag->GetReturnId(), "LOTTERY");
    EXPECT_EQ(m_friend->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    // Read before OK, because growth beyond this value is the sign that the server has answered
    // the purchase.
    const double size = GameInfo::s_gameInfo.m_userInfo.m_dBagSize;
    addBag->OnEnded(box->GetOkButton(), "");
    ASSERT_TRUE(PumpUntil([&] { return GameInfo::s_gameInfo.m_userInfo.m_dBagSize > size; }));
    EXPECT_EQ(Manager()->GetCurMenuId(), "LOTTERY");
}

TEST_F(LotteryDrawTest, FriendAndDuelDrawsOnTheWireWithTheirStatuses) {
    ASSERT_TRUE(StartServer());
    Build();
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // The rest depends on this start: one draw takes 100 of the 150 points, and the 50 left are
    // too few for the second friend draw further down.
    ASSERT_EQ(u.m_dLotteryPoints, 150);
    const size_t bag = u.m_vecBag.size();
    // The friend-point draw: always once, on the reveal screen.
    m_hub->OnEnded(m_hub->GetFriendButton(), "");
    // The friend draw shows its result on the reveal screen under LOTTERY_GOD, yet the command and
    // its answer belong to the friend menu, so the checks look there.
    EXPECT_EQ(Manager()->GetCurMenuId(), "LOTTERY_GOD");
    EXPECT_EQ(m_friend->GetLastAwaitedCommand(), CCLotteryNormalMenu::kCmdDraw);
    // The blocker appears when the answer starts the flash. Waiting for it means the points and
    // the bag are already updated.
    ASSERT_TRUE(PumpUntil([&] { return m_friend->GetBlocker()->IsShown(); }));
    EXPECT_EQ(u.m_dLotteryPoints, 50);
    ASSERT_EQ(u.m_vecBag.size(), bag + 1);
    ASSERT_EQ(m_friend->GetDrawn().size(), 1u);
    // The drawn list and the new bag entry must agree on the general, since the card opened after
    // the flash takes it from the drawn list.
    EXPECT_EQ(m_friend->GetDrawn()[0], u.m_vecBag.back()->m_pGeneral);
    EXPECT_TRUE(m_friend->IsSingle());
    EXPECT_EQ(m_hub->GetHeldLabel()->GetString(),
              CGameTable::s_gameTable.FindLanguage("LotteryWordHave") + "50");
    EXPECT_FALSE(m_friend->GetCard()->IsShown());
    // The white flash: scaled by 8, its frames played one after another.
    CCMenuAnime* flash = m_friend->GetFlash();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->IsShown());
    EXPECT_FLOAT_EQ(flash->GetSprite()->getScaleX(), 8);
    EXPECT_GT(flash->GetSprite()->numberOfRunningActions(), 0u);
    // Steps the engine's own animation without touching g_tickOffset, far enough for the third
    // picture of the flash to be on show.
    testenv::StepFrames(12);
    EXPECT_TRUE(flash->GetSprite()->isFrameDisplayed(
        ResFactory::Instance()->GetSpriteFrame("", "LotteryFlash3.png")));
    PassFlash();
    // The blocker goes and the card comes together; until then the card was hidden even though the
    // draw was already in the bag.
    EXPECT_FALSE(m_friend->GetBlocker()->IsShown());
    ASSERT_TRUE(m_friend->GetCard()->IsShown());
    EXPECT_EQ(m_friend->GetCard()->GetGeneral(), m_friend->GetDrawn()[0]);
    EXPECT_EQ(m_friend->GetChild("GeneralCheckPopup"), m_friend->GetCard());  // tutorial steps find it
    // Closing the card after a single draw returns to the hub.
    m_friend->GetCard()->OnEnded(m_friend->GetCard()->GetCloseBack());
    EXPECT_EQ(Manager()->GetCurMenuId(), "LOTTERY");

    // Short of points the server answers 2: the kind's shortfall box, whose OK goes to the hub.
    const struct {
        const char* name;
        bool duel;
        const char* title;
    } shorts[] = {{"friend points", false, "MainPanelTitleReinUnenough"},
                  {"duel points", true, "MainPanelTitleNotPvpPoint"}};
    for (const auto& c : shorts) {
        SCOPED_TRACE(c.name);
        NextWallSecond();
        // The duel menu derives from the friend menu, so one pointer serves both cases and the
        // same answer path is checked with each kind's title.
        CCLotteryNormalMenu* menu = c.duel ? static_cast<CCLotteryNormalMenu*>(m_pvp) : m_friend;
        m_hub->OnEnded(c.duel ? m_hub->GetPvpButton() : m_hub->GetFriendButton(), "");
        ASSERT_TRUE(PumpUntil([&] { return menu->GetWarnings().IsOpen(); }));
        EXPECT_EQ(menu->GetWarnings().GetTitleKey(), c.title);
        menu->OnEnded(menu->GetWarnings().GetBox(false)->GetOkButton(), "");
        EXPECT_FALSE(menu->GetWarnings().IsOpen());
        EXPECT_EQ(Manager()->GetCurMenuId(), "LOTTERY");
    }
    EXPECT_EQ(m_pvp->GetPvpChoice(), 0);
}

// The word "once" limits the forced status 5 to the first draw, so the retry gets the server's
// real answer. The retry has to repeat the ten draw without the player choosing again.
TEST_F(LotteryDrawTest, AnErrorStatusOffersTheSameDrawAgain) {
    ASSERT_TRUE(StartServer({"--on", "12 status 5 once"}));
    Build();
    // Raises the client's copy alone, enough to pass its check against 2680. The server's own
    // total is unchanged.
    GameInfo::s_gameInfo.m_userInfo.m_dPremium = 3000;
    m_god->OnEnded(m_god->GetTenButton(), "");
    ASSERT_TRUE(PumpUntil([&] { return m_god->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_god->GetWarnings().GetTitleKey(), "MainPanelTitleError");
    NextWallSecond();
    m_god->OnEnded(m_god->GetWarnings().GetBox(false)->GetOkButton(), "");
    // The ten draw again: the server's 320 premium is short of 2680, so its answer is the shortfall.
    ASSERT_TRUE(PumpUntil([&] { return m_god->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_god->GetChoice(), 1);
    EXPECT_EQ(m_god->GetWarnings().GetTitleKey(), "MainPanelTitleRMB");
    m_god->OnEnded(m_god->GetWarnings().GetBox(false)->GetOkButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "RMB_SHOP");
}

// Heads are kept from draw to draw and more are made when needed. Ten generals make 10, nine reuse
// them and hide the last, and twelve add two more.
TEST_F(LotteryDrawTest, TenDrawGridFollowsEachAnswerAndReusesItsHeads) {
    Build();
    Show(CCLotteryGodMenu::kMenuId);
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    u.m_dPremium = 6000;
    const struct {
        int n;
        size_t heads;    // made so far
        int firstBagId;  // every draw brings generals of new bag ids
    } draws[] = {{10, 10, 700}, {9, 10, 800}, {12, 12, 900}};
    for (const auto& d : draws) {
        SCOPED_TRACE(d.n);
        const double before = u.m_dPremium;
        Inject(CCLotteryGodMenu::kCmdDraw, GodAnswer(1, false, 0, 2680, d.n, 3, d.firstBagId));
        // The client takes off the cost named in the answer without checking it against what is
        // left: 6000 goes to 3320, then 640, then -2040.
        EXPECT_EQ(u.m_dPremium, before - 2680);
        EXPECT_EQ(GameInfo::s_gameInfo.m_nPremiumDrawCount, 3);
        ASSERT_EQ(m_god->GetDrawn().size(), static_cast<size_t>(d.n));
        PassFlash();
        EXPECT_TRUE(m_god->GetOkButton()->IsShown());
        ASSERT_EQ(m_god->GetHeads().size(), d.heads);
        // The grid is laid out as soon as the flash ends, but its heads are filled one after
        // another, so at this moment none is.
        EXPECT_EQ(m_god->GetFilled(), 0u);
        // Moves on in 120 ms steps until the reveal reports its end. The limit of 60 steps, 7.2
        // seconds of test time, turns a reveal that never ends into a failed check and not a hang.
        // The extra 400 ms follow before the filled heads are counted.
        for (int i = 0; i < 60 && m_god->IsRevealing(); ++i) Advance(120);
        Advance(400);
        EXPECT_FALSE(m_god->IsRevealing());
        EXPECT_EQ(m_god->GetFilled(), static_cast<size_t>(d.n));
        for (size_t i = 0; i < m_god->GetHeads().size(); ++i) {
            CCGeneralHeadButton* head = m_god->GetHeads()[i];
            // Heads beyond this draw's count have to be hidden, or the nine draw would still show
            // the tenth general of the draw before.
            EXPECT_EQ(head->IsShown(), i < static_cast<size_t>(d.n)) << i;
            if (i < static_cast<size_t>(d.n)) {
                EXPECT_EQ(head->GetGeneralInfo(), m_god->GetDrawn()[i]) << i;
            }
        }
        // Rows of five: the sixth head starts the second row under the first.
        if (d.n > 5) {
            EXPECT_FLOAT_EQ(m_god->GetHeads()[5]->GetPositionX(), m_god->GetHeads()[0]->GetPositionX());
            EXPECT_LT(m_god->GetHeads()[5]->GetPositionY(), m_god->GetHeads()[0]->GetPositionY());
        }
    }
    // A head opens its general's card; closing it after a premium ten draw keeps the grid.
    m_god->OnEnded(m_god->GetHeads()[1], "");
    ASSERT_TRUE(m_god->GetCard()->IsShown());
    EXPECT_EQ(m_god->GetCard()->GetGeneral(), m_god->GetDrawn()[1]);
    m_god->GetCard()->OnEnded(m_god->GetCard()->GetCloseBack());
    EXPECT_EQ(Manager()->GetCurMenuId(), "LOTTERY_GOD");

    // A cut-short answer changes nothing.
    std::vector<unsigned char> cut = GodAnswer(1, false, 0, 2680, 10);
    // The cost, the count of ten and the first nine generals are still whole, and just the last
    // record is short. For premium and bag to stay as they were, the answer must be read to its
    // end before any of it is applied.
    cut.resize(cut.size() - 5);
    const double premium = u.m_dPremium;
    const size_t bag = u.m_vecBag.size();
    Inject(CCLotteryGodMenu::kCmdDraw, cut);
    EXPECT_EQ(u.m_dPremium, premium);
    EXPECT_EQ(u.m_vecBag.size(), bag);
    EXPECT_EQ(m_god->GetWarnings().GetTitleKey(), "MainPanelTitleError");
}

TEST_F(LotteryDrawTest, HubButtonsFullBagAndThePremiumPopup) {
    ASSERT_TRUE(StartServer());
    Build();
    Manager()->InitMenuUserInto();
    CCBagList* bag = Manager()->GetBagList();
    ASSERT_NE(bag, nullptr);
    bag->SetMaxCount(bag->GetCount());
    // With a full bag, each of the three buttons is stopped at the hub: no draw is sent, and the
    // premium button does not even open its popup.
    for (CCMenuOnEndedButton* b : {m_hub->GetFriendButton(), m_hub->GetPvpButton(), m_hub->GetGodButton()}) {
        m_hub->OnEnded(b, "");
        EXPECT_EQ(Manager()->GetCurMenuId(), "LOTTERY");
        EXPECT_FALSE(m_hub->GetPopup()->IsShown());
    }
    EXPECT_EQ(m_friend->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    EXPECT_EQ(m_pvp->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);

    // Ten free places let the bag check pass for the ten draw made below.
    bag->SetMaxCount(bag->GetCount() + 10);
    m_hub->OnEnded(m_hub->GetGodButton(), "");
    ASSERT_TRUE(m_hub->GetPopup()->IsShown());
    // A touch outside closes it; its ten button draws ten on the reveal screen.
    m_hub->OnSelect(m_hub->GetPopup());
    EXPECT_FALSE(m_hub->GetPopup()->IsShown());
    m_hub->OnEnded(m_hub->GetGodButton(), "");
    // Set before the press, because the ten button checks the premium at once and 3000 covers the
    // 2680.
    GameInfo::s_gameInfo.m_userInfo.m_dPremium = 3000;
    m_hub->OnEnded(m_hub->GetPopup()->GetTenButton(), "");
    EXPECT_FALSE(m_hub->GetPopup()->IsShown());
    EXPECT_EQ(Manager()->GetCurMenuId(), "LOTTERY_GOD");
    // The popup belongs to the hub, which receives the press, but the draw is sent and awaited by
    // the premium menu. Choice 1 is the ten draw.
    EXPECT_EQ(m_god->GetLastAwaitedCommand(), CCLotteryGodMenu::kCmdDraw);
    EXPECT_EQ(m_god->GetChoice(), 1);
}

}  // namespace
