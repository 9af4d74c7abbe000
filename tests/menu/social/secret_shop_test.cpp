// The secret shop and the treasure box: the purchase checks by whole numbers, short goods lists, the
// countdown's requests and their back-off, each command on the wire with its statuses, and the boxes of
// the day.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "foundation/QvoTimeUtil.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/MenuHarness.h"
#include "menu/MenuManger.h"
#include "menu/social/shops/CCSecretShopMenu.h"
#include "menu/social/shops/CCTreasureMenu.h"
#include "menu/social/shops/CSecretShopPaper.h"
#include "model/GameInfo.h"
#include "net/ByteBuffer.h"

namespace {

// Milliseconds added on top of the real clock. SetUp puts it back to 0, so the time one test lets
// pass does not carry into the next.
std::atomic<uint32_t> g_tickOffset{0};
// The real clock moved on by what the test let pass (socket threads read it too).
uint32_t OffsetTick() {
    // Fixed at the first call and kept for the whole process, so the tick keeps growing across
    // tests. With 250 ms gone and an offset of 500, the result is 100750.
    static const auto start = std::chrono::steady_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    return static_cast<uint32_t>(ms) + 100000 + g_tickOffset.load();
}

// Price is per piece: Goods(1, 0, 5, 30, 4) costs 30 x 4 = 120. Currency 0 is paid in crystal and
// 1 in premium. The last two arguments matter where a test needs other goods or an item already
// bought.
SUserSecretShopItem Goods(uint16_t id, uint8_t currency, uint8_t kind, uint16_t price, uint32_t count,
                          uint32_t item = 10002, uint8_t bought = 0) {
    SUserSecretShopItem g;
    g.m_usShopId = id;
    g.m_byCurrency = currency;
    g.m_byGoodsType = kind;
    g.m_usPrice = price;
    g.m_unCount = count;
    g.m_unGoodsId = item;
    g.m_byBought = bought;
    return g;
}

// Builds the body of a successful goods answer: status byte 1, then the record. The record writes
// itself through WriteBuf, so these bytes follow the model's own layout and need no change here
// when that layout changes.
std::vector<unsigned char> GoodsAnswer(uint32_t seconds, const std::vector<SUserSecretShopItem>& items) {
    SUserSecretShopInfo record;
    record.m_usRefreshPrice = 50;
    record.m_unSeconds = seconds;
    record.m_vecItem = items;
    ByteBuffer b(0);
    PutByte(b, 1);
    record.WriteBuf(b);
    // The buffer dies with this function, so its bytes are copied out into a vector that Inject
    // can take.
    return std::vector<unsigned char>(b.contents(), b.contents() + b.size());
}

// Fixture for both menus. It runs them on a clock the test can push forward, so waits of the shop
// pass without sleeping.
class SecretShopTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        g_tickOffset = 0;
        // Installed before any menu exists, so that a shop made by a test reads its times from
        // OffsetTick from its first request on.
        clock_seam::SetTick(OffsetTick);
        // The sheets with the frames the shop, the treasure menu and their warning boxes draw;
        // each frame is given by name, width and height.
        AddAtlas("SecretShop", {{"SecretShopPanel.png", 260, 200},
                                {"SecretShopInfoPanel.png", 600, 100},
                                {"SecretShopRefresh.png", 120, 50},
                                {"TitleSecretShop.png", 200, 60},
                                {"GoToPractice.png", 100, 50}});
        AddAtlas("MainTreasure", {{"MainTreasurePic.png", 400, 500},
                                  {"TreasureOpen.png", 160, 60},
                                  {"TreasureOpenGray.png", 160, 60},
                                  {"MainQuestGoBuyKey.png", 80, 40},
                                  {"MainTreasureTitle.png", 200, 60}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
    }
    void TearDown() override {
        // The harness goes down first, while the test clock is still in place; the clock is
        // cleared after it. The other order would switch the tick under menus that are still
        // alive.
        MenuHarness::TearDown();
        clock_seam::SetTick(nullptr);
    }
    // Makes the shop and adds it to the manager without showing it; the tests call Show
    // themselves. RMB_SHOP is registered as well, so that this id exists as a menu to switch to.
    CCSecretShopMenu* Shop() {
        auto* shop = CCSecretShopMenu::create(Manager());
        AddMenu(CCSecretShopMenu::kMenuId, shop);
        Register<menutest::RecordingMenu>("RMB_SHOP");
        return shop;
    }
    // Moves the clock first and then runs one frame, so the menu's per-frame work sees the new
    // time once. Real time runs on too, so at least this many milliseconds have passed.
    void Advance(uint32_t ms) {
        g_tickOffset += ms;
        Frame();
    }
    static void NextWallSecond() {
        // Kept across calls and tests, so each call sets a wall time one second later than the
        // call before. The tests use it ahead of a step that may send, so that a new send time
        // differs from the old one.
        static int64_t wall = 1700000000000;
        wall += 1000;
        SetWallMs(wall);
    }
    // Presses OK the way a touch would end on it, through the menu's own OnEnded. The warnings
    // hold separate boxes for one and two buttons, so twoButtons must match the kind that is open:
    // confirmations have two, plain errors one.
    static void PressOk(CCGameMenu* menu, const CCMenuWarnings& w, bool twoButtons = false) {
        menu->OnEnded(w.GetBox(twoButtons)->GetOkButton(), "");
    }
};

// Works without a server: the goods come from an injected answer, and CheckBuy is called directly
// with balances set by hand. Card 0 costs 30 x 4 = 120 crystal, card 1 costs 25 x 4 = 100 premium
// and card 2 is already bought.
TEST_F(SecretShopTest, PurchasesCompareWholeNumbersAndShortListsStopAtTheirEnd) {
    CCSecretShopMenu* shop = Shop();
    Show(CCSecretShopMenu::kMenuId);
    Inject(CCSecretShopMenu::kCmdGoods,
           GoodsAnswer(3600, {Goods(1, 0, 5, 30, 4), Goods(2, 1, 1, 25, 4), Goods(3, 0, 5, 1, 1, 0, 1)}));
    ASSERT_TRUE(shop->IsShown());
    // Three goods arrived, so cards 0 to 2 show and the rest stay hidden.
    for (int i = 0; i < CCSecretShopMenu::kCardCount; ++i) EXPECT_EQ(shop->GetCard(i)->IsShown(), i < 3) << i;
    EXPECT_TRUE(shop->GetCard(2)->GetGot()->IsShown());
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // Each case funds just the currency its card needs and leaves the other at 0, so a check
    // against the wrong balance would give a different title. 119.9 must not be rounded up to 120,
    // while 100.5 covers a cost of 100.
    const struct {
        const char* name;
        int card;
        double crystal, premium;
        const char* title;  // "" when nothing opens
    } cases[] = {
        // Nothing opens first: a box once open stays until closed.
        {"bought already", 2, 500, 500, ""},
        {"past the list", 4, 500, 500, ""},
        {"120 crystal with 119.9", 0, 119.9, 0, "MainPanelTitleNotEnoughCrystal"},
        {"120 crystal with 120", 0, 120, 0, "MainPanelTitleSecretShopBuy"},
        {"100 premium with 99.99", 1, 0, 99.99, "MainPanelTitleRMB"},
        {"100 premium with 100.5", 1, 0, 100.5, "MainPanelTitleSecretShopBuy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        u.m_dSecretShop = c.crystal;
        u.m_dPremium = c.premium;
        shop->CheckBuy(c.card);
        // An empty title means no box may be open. This holds because the two silent cases run
        // before any case that opens one.
        EXPECT_EQ(shop->GetWarnings().IsOpen(), *c.title != '\0');
        if (*c.title) {
            EXPECT_EQ(shop->GetWarnings().GetTitleKey(), c.title);
        }
    }
    // The selection is the shop id of the goods, not the card's index: the last case bought from
    // card 1, whose goods have id 2.
    EXPECT_EQ(shop->GetSelectId(), 2);
    // The confirm names cost, currency, count and goods, whatever their length.
    const std::string name(300, 'n');
    // The long name must come through whole. A text cut at a fixed length would lose the end of
    // the name, and the first find would fail.
    const std::string text = CCSecretShopMenu::BuyText(120, false, 4, name);
    EXPECT_NE(text.find(name), std::string::npos);
    EXPECT_NE(text.find("120"), std::string::npos);
    EXPECT_GT(text.size(), 127u);
}

// Runs against the test server, since the second half of each round needs a real answer to the
// repeated request.
TEST_F(SecretShopTest, ACountdownAtZeroAsksAgainWithABackOff) {
    ASSERT_TRUE(StartServer());
    CCSecretShopMenu* shop = Shop();
    Show(CCSecretShopMenu::kMenuId);
    ASSERT_TRUE(PumpUntil([&] { return shop->IsShown(); }));
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_secretShop.m_vecItem.size(), 6u);
    // One more frame lets the countdown take its value from the record that has just arrived.
    Frame();
    EXPECT_GT(shop->GetCountdown(), 3500);
    // A record of 0 seconds: no new request at once, one after the wait; the server's good answer between
    // starts the wait over.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const uint32_t wait = CCSecretShopMenu::kRetryFirstMs;
        NextWallSecond();
        const int64_t before = shop->GetLastSendTime();
        Inject(CCSecretShopMenu::kCmdGoods, GoodsAnswer(0, {Goods(1, 0, 5, 30, 4)}));
        // Five steps of a tenth make half the wait, with a frame after each. A menu that asked
        // again on every frame at zero would be caught here.
        for (int i = 0; i < 5; ++i) Advance(wait / 10);
        EXPECT_EQ(shop->GetLastSendTime(), before);
        EXPECT_TRUE(shop->IsShown());
        // Now one and a half waits have passed since the record came in: past the first wait,
        // short of a doubled one.
        Advance(wait);
        EXPECT_NE(shop->GetLastSendTime(), before);
        // Hidden until the answer, which shows it again.
        ASSERT_TRUE(PumpUntil([&] { return shop->IsShown() && !shop->IsAsking(); }));
    }
}

TEST_F(SecretShopTest, AFailedGoodsAnswerShowsTheErrorAndKeepsTheShop) {
    // The server answers command 65 with status 3, so the shop's first request and each repeat of
    // it fail.
    ASSERT_TRUE(StartServer({"--on", "65 status 3"}));
    CCSecretShopMenu* shop = Shop();
    Show(CCSecretShopMenu::kMenuId);
    ASSERT_TRUE(PumpUntil([&] { return shop->GetWarnings().IsOpen(); }));
    EXPECT_EQ(shop->GetWarnings().GetTitleKey(), "MainPanelTitleError");
    // There are no goods to show, yet the shop itself stays up and is no longer marked as asking,
    // which leaves it free to try again.
    EXPECT_TRUE(shop->IsShown());
    EXPECT_FALSE(shop->IsAsking());
    // Each failure doubles the wait before the next request.
    for (uint32_t wait : {CCSecretShopMenu::kRetryFirstMs, CCSecretShopMenu::kRetryFirstMs * 2}) {
        SCOPED_TRACE(wait);
        NextWallSecond();
        const int64_t before = shop->GetLastSendTime();
        // Counted before the request goes out, so the pump below waits for something new. The
        // failure must be handled before the next round, as it sets the next wait.
        const size_t offered = Offered().size();
        // In the second round half the wait equals one full first wait. If the wait had not
        // doubled, a request would go out here and the next check would fail.
        Advance(wait / 2);
        EXPECT_EQ(shop->GetLastSendTime(), before);
        Advance(wait);
        EXPECT_NE(shop->GetLastSendTime(), before);
        ASSERT_TRUE(PumpUntil([&] { return Offered().size() > offered; }));
        EXPECT_TRUE(shop->IsShown());
    }
    // A body of the single status byte 100. The error box may still be open, and the new title has
    // to take its place.
    Inject(CCSecretShopMenu::kCmdGoods, {100});
    EXPECT_EQ(shop->GetWarnings().GetTitleKey(), "MainPanelTitleDontUnlock");
}

// Buys through the same calls a player's touches make, card and then OK, and lets the server's
// answer change the account. The statuses are injected afterwards, as the server would not give
// them all on demand.
TEST_F(SecretShopTest, BuyingOnTheWireAndTheBuyStatuses) {
    ASSERT_TRUE(StartServer());
    CCSecretShopMenu* shop = Shop();
    Show(CCSecretShopMenu::kMenuId);
    ASSERT_TRUE(PumpUntil([&] { return shop->IsShown(); }));
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    const size_t bag = u.m_vecBag.size();
    const double crystal = u.m_dSecretShop;
    // Card 0: a general for 30 crystal.
    shop->OnEnded(shop->GetCard(0), "");
    ASSERT_EQ(shop->GetWarnings().GetTitleKey(), "MainPanelTitleSecretShopBuy");
    EXPECT_EQ(shop->GetWarnings().GetTextKey(), shop->GetConfirmText());
    PressOk(shop, shop->GetWarnings(), true);
    // The bought flag is part of the answer's effect, so the balance, the bag and the card can be
    // checked once it is set.
    ASSERT_TRUE(PumpUntil([&] { return u.m_secretShop.m_vecItem[0].m_byBought != 0; }));
    EXPECT_EQ(u.m_dSecretShop, crystal - 30);
    EXPECT_EQ(u.m_vecBag.size(), bag + 1);
    EXPECT_TRUE(shop->GetCard(0)->GetGot()->IsShown());
    shop->OnEnded(shop->GetCard(0), "");  // bought: nothing
    EXPECT_FALSE(shop->GetWarnings().IsOpen());

    // Status 7 has no title of its own here and ends in the general error. The boxes are not
    // closed between statuses; each title replaces the one before.
    const struct {
        uint8_t status;
        const char* title;
    } statuses[] = {{2, "MainPanelTitleSecretShopWasGot"}, {3, "MainPanelTitleRMB"},
                    {4, "MainPanelTitleNotEnoughCrystal"}, {5, "MainPanelNotRefreshCard"},
                    {100, "MainPanelTitleDontUnlock"},     {7, "MainPanelTitleError"}};
    for (const auto& s : statuses) {
        SCOPED_TRACE(s.title);
        Inject(CCSecretShopMenu::kCmdBuy, {s.status});
        EXPECT_EQ(shop->GetWarnings().GetTitleKey(), s.title);
    }
}

TEST_F(SecretShopTest, RefreshNeedsACardOrPaysAndAlwaysChecksThePremium) {
    ASSERT_TRUE(StartServer());
    CCSecretShopMenu* shop = Shop();
    Show(CCSecretShopMenu::kMenuId);
    ASSERT_TRUE(PumpUntil([&] { return shop->IsShown(); }));
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    const double premium = u.m_dPremium;
    // 0.5 refresh cards: the box offers to pay; its OK runs the premium check.
    u.m_dShopRefresh = 0.5;
    shop->OnEnded(shop->GetRefreshButton(), "");
    EXPECT_EQ(shop->GetRefreshMode(), CCSecretShopMenu::kModePremium);
    EXPECT_EQ(shop->GetWarnings().GetTitleKey(), "MainPanelNotRefreshCard");
    // Too little for the refresh price, so OK leads to the premium box instead of a request.
    u.m_dPremium = 49;
    PressOk(shop, shop->GetWarnings(), true);
    EXPECT_EQ(shop->GetWarnings().GetTitleKey(), "MainPanelTitleRMB");
    // With a card the premium is still checked against the refresh price.
    u.m_dShopRefresh = 2;
    shop->OnEnded(shop->GetRefreshButton(), "");
    EXPECT_EQ(shop->GetRefreshMode(), CCSecretShopMenu::kModeCard);
    EXPECT_EQ(shop->GetWarnings().GetTitleKey(), "MainPanelTitleRMB");
    // Still the goods request from opening the shop: neither of the refused attempts sent a
    // refresh.
    EXPECT_EQ(shop->GetLastAwaitedCommand(), CCSecretShopMenu::kCmdGoods);
    // Enough premium: a refresh with a card, answered with the new totals and record.
    u.m_dPremium = premium;
    // The server's new goods start with another shop id, so a change of this id marks the arrival
    // of the refreshed record.
    const uint16_t first = u.m_secretShop.m_vecItem[0].m_usShopId;
    NextWallSecond();
    shop->OnEnded(shop->GetRefreshButton(), "");
    EXPECT_EQ(shop->GetLastAwaitedCommand(), CCSecretShopMenu::kCmdRefresh);
    ASSERT_TRUE(PumpUntil([&] { return u.m_secretShop.m_vecItem[0].m_usShopId != first; }));
    EXPECT_EQ(u.m_dShopRefresh, 1);  // the server's: one card used
    EXPECT_EQ(u.m_dPremium, premium);

    // The numbers mean other things than for a purchase: 2 is too little premium here but goods
    // already taken there, and 3 is a missing card here but too little premium there.
    const struct {
        uint8_t status;
        const char* title;
    } statuses[] = {{2, "MainPanelTitleRMB"}, {3, "MainPanelNotRefreshCard"}, {9, "MainPanelTitleError"}};
    for (const auto& s : statuses) {
        SCOPED_TRACE(s.title);
        Inject(CCSecretShopMenu::kCmdRefresh, {s.status});
        EXPECT_EQ(shop->GetWarnings().GetTitleKey(), s.title);
    }
}

// The price in keys rises with each box: the second takes 2 and the third 3. Starting from 4 keys,
// the second leaves 4 - 2 = 2, which is too few for the third.
TEST_F(SecretShopTest, TreasureBoxesOfTheDayOnTheWire) {
    ASSERT_TRUE(StartServer());
    auto* box = CCTreasureMenu::create(Manager());
    AddMenu(CCTreasureMenu::kMenuId, box);
    Register<menutest::RecordingMenu>("JADE");
    Show(CCTreasureMenu::kMenuId);
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // One of three boxes opened, 4 keys: the second box needs 2.
    EXPECT_EQ(box->GetLimit(), 3);
    EXPECT_EQ(box->GetLeft(), 2);
    EXPECT_EQ(box->GetNeed(), 2);
    EXPECT_EQ(box->GetHave(), 4);
    EXPECT_FALSE(box->GetOpenButton()->IsGray());
    const size_t bag = u.m_vecBag.size();
    const double gold = u.m_dMoney;
    box->OnEnded(box->GetOpenButton(), "");
    // The opened count goes from 1 to 2 with the answer; the keys, the gold and the bag are read
    // after that.
    ASSERT_TRUE(PumpUntil([&] { return u.m_nTreasureCount == 2; }));
    EXPECT_EQ(u.m_dMoneyKey, 2);
    EXPECT_EQ(u.m_dMoney, gold + 500);
    // The general shows on the card and joins the bag once, through the list that follows.
    EXPECT_EQ(u.m_vecBag.size(), bag + 1);
    // Two icons for the two rewards of this box, the 500 gold and the general.
    EXPECT_EQ(box->GetRewardCard()->GetIconCount(), 2);
    // The third box needs 3 keys of the 2 held: greyed.
    EXPECT_EQ(box->GetLeft(), 1);
    EXPECT_EQ(box->GetNeed(), 3);
    EXPECT_TRUE(box->GetOpenButton()->IsGray());
    box->OnEnded(box->GetRewardCard()->GetCloseButton(), "");
    EXPECT_EQ(box->GetRewardCard()->GetIconCount(), 0);
    // The last box of the day opened: 0 left, 0 needed, greyed.
    u.m_nTreasureCount = 3;
    u.m_dMoneyKey = 50;
    box->Update();
    EXPECT_EQ(box->GetLeft(), 0);
    EXPECT_EQ(box->GetNeed(), 0);
    EXPECT_TRUE(box->GetOpenButton()->IsGray());

    // A status without its own title, such as 9, ends in the network box here, where the shop
    // shows its general error.
    const struct {
        uint8_t status;
        const char* title;
    } statuses[] = {
        {2, "MainPanelNotEnoughKey"}, {3, "MainPanelKeyCountEnough"}, {9, "MainPanelTitleNetworkWeak"}};
    for (const auto& s : statuses) {
        SCOPED_TRACE(s.title);
        Inject(CCTreasureMenu::kCmdOpen, {s.status});
        EXPECT_EQ(box->GetWarnings().GetTitleKey(), s.title);
    }
    PressOk(box, box->GetWarnings());
    box->OnEnded(box->GetKeyShopButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "JADE");
}

}  // namespace

namespace {

// Answers cut short anywhere leave the record as it was and show the error (the box's network box).
TEST_F(SecretShopTest, CutShortAnswersChangeNothing) {
    CCSecretShopMenu* shop = Shop();
    auto* box = CCTreasureMenu::create(Manager());
    AddMenu(CCTreasureMenu::kMenuId, box);
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // Balances that differ from the totals inside the cut answers. The refresh body carries 250
    // where 300 premium is held, so a handler that stored values while still reading would be
    // seen.
    u.m_dSecretShop = 70;
    u.m_dPremium = 300;
    u.m_dMoneyKey = 4;
    u.m_nTreasureCount = 1;
    const size_t bag = u.m_vecBag.size();
    ByteBuffer general(0);  // 66: a general bought for crystal, its record cut
    PutByte(general, 1);
    general << static_cast<uint16_t>(11);
    PutByte(general, 0);
    general << 40u << 0xF0u << 10002u << 900u;
    ByteBuffer refresh(0);  // 67: the totals and a record announcing six goods, two there
    PutByte(refresh, 1);
    refresh << 250u << 1u << static_cast<uint16_t>(50) << 3600u << 6u;
    Goods(1, 0, 5, 30, 4).WriteBuf(refresh);
    Goods(2, 0, 5, 30, 4).WriteBuf(refresh);
    ByteBuffer open(0);  // 75: two rewards announced, one there
    PutByte(open, 1);
    PutByte(open, 2);
    open << 2u << 2u;
    // This first reward is complete and only the second is missing. Adding its 500 gold before the
    // whole list is read would break the money check below.
    SDropRewardItem gold;
    gold.m_byType = 1;
    gold.m_unCount = 500;
    gold.WriteBuf(open);
    const struct {
        const char* name;
        uint16_t command;
        const ByteBuffer* body;
        const CCMenuWarnings* warnings;
        const char* title;
    } cases[] = {
        {"buy", CCSecretShopMenu::kCmdBuy, &general, &shop->GetWarnings(), "MainPanelTitleError"},
        {"refresh", CCSecretShopMenu::kCmdRefresh, &refresh, &shop->GetWarnings(), "MainPanelTitleError"},
        {"box", CCTreasureMenu::kCmdOpen, &open, &box->GetWarnings(), "MainPanelTitleNetworkWeak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read afresh for each case, because the test does not set the gold itself.
        const double money = u.m_dMoney;
        Inject(c.command,
               std::vector<unsigned char>(c.body->contents(), c.body->contents() + c.body->size()));
        EXPECT_EQ(c.warnings->GetTitleKey(), c.title);
        EXPECT_EQ(u.m_dSecretShop, 70);
        EXPECT_EQ(u.m_dPremium, 300);
        EXPECT_EQ(u.m_dMoneyKey, 4);
        EXPECT_EQ(u.m_nTreasureCount, 1);
        EXPECT_EQ(u.m_dMoney, money);
        EXPECT_EQ(u.m_vecBag.size(), bag);
    }
}

}  // namespace
