// The daily, event and level reward menus: card order by state, claimed cards, titles through the safe
// formatter, the claims on the wire with their answers, and the rebuild on entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LanguageFormat.h"
#include "foundation/tables/CGameTable.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuHarness.h"
#include "menu/MenuManger.h"
#include "menu/social/rewards/CCRewardDailyMenu.h"
#include "menu/social/rewards/CCRewardEventMenu.h"
#include "menu/social/rewards/CCRewardLevelMenu.h"
#include "model/GameInfo.h"
#include "model/RewardRecords.h"
#include "model/SBaseBufInfo.h"
#include "net/ByteBuffer.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {

// Builds one day's record. The menus treat state 1 as claimable, 0 as not yet and 2 as claimed;
// leaving the items out gives a day without rewards, which gets a card but no title.
SMonthRewardInfo Day(uint8_t day, uint8_t state, std::vector<SRewardItemInfo> items = {}) {
    SMonthRewardInfo d;
    d.m_byDay = day;
    d.m_byState = state;
    d.m_vecItem = std::move(items);
    return d;
}

// The text goes into the id field whatever the type, so its meaning follows the type: "10" is an
// amount for type 1, "10001" a general for type 0, and "10001*3" joins a general's id and a count
// for type 10.
SRewardItemInfo Item(uint8_t type, const char* text) {
    SRewardItemInfo i;
    i.m_byType = type;
    i.m_strId = text;
    return i;
}

// Runs the same pairs through the daily and the level sort, so the two menus cannot drift apart in
// their order.
TEST(RewardMenuSort, ClaimableFirstThenNotYetThenClaimedEachByDayOrLevel) {
    const struct {
        // In the first case days 3 and 4 have state 1 and lead in day order, day 2 with state 0
        // follows, and day 1 with state 2 comes last although its number is the lowest: 3, 4, 2,
        // 1.
        std::vector<std::pair<uint8_t, uint8_t>> records;  // day or level, state
        std::vector<uint8_t> order;
    } cases[] = {
        {{{3, 1}, {1, 2}, {2, 0}, {4, 1}}, {3, 4, 2, 1}},
        {{{5, 2}, {1, 2}, {9, 0}}, {9, 1, 5}},
        {{{2, 7}, {1, 1}}, {1, 2}},  // an unknown state last
    };
    for (const auto& c : cases) {
        std::vector<SMonthRewardInfo> days;
        std::vector<SLevelRewardInfo> levels;
        for (const auto& r : c.records) {
            days.push_back(Day(r.first, r.second));
            SLevelRewardInfo l;
            l.m_byLevel = r.first;
            l.m_byState = r.second;
            levels.push_back(l);
        }
        // Both sorts work in place on the vectors, so the order is read back from the same records
        // afterwards.
        CCRewardDailyMenu::Sort(days);
        CCRewardLevelMenu::Sort(levels);
        std::vector<uint8_t> dayOrder, levelOrder;
        for (const auto& d : days) dayOrder.push_back(d.m_byDay);
        for (const auto& l : levels) levelOrder.push_back(l.m_byLevel);
        EXPECT_EQ(dayOrder, c.order);
        EXPECT_EQ(levelOrder, c.order);
    }
}

// Adds the pictures that the three reward menus and their boxes look up by name, each with a
// made-up size, so the menus can be built without real image files.
class RewardMenusTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("GameReward", {{"TitleRewardDaily.png", 200, 60},
                                {"TitleRewardEvent.png", 200, 60},
                                {"TitleRewardLevel.png", 200, 60},
                                {"RewardPanelTypeDaily.png", 600, 160},
                                {"RewardPanelTypeEvent.png", 600, 160},
                                {"RewardPanelFlashGot.png", 200, 200},
                                {"RewardPanelGet.png", 100, 50},
                                {"RewardPanelGetClick.png", 100, 50},
                                {"RewardPanelGetGray.png", 100, 50},
                                {"RewardPanelGot.png", 100, 50}});
        AddAtlas("FrameStage", {{"StageRewardPanelClose.png", 40, 40}});
        AddAtlas("MainUI", {{"MainButtonBack.png", 80, 60}, {"MainButtonBackClick.png", 80, 60}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
    }
    // Creates a menu and adds it under its own kMenuId, so a test can show it by that id. It suits
    // one menu of a class per test; a test that needs several of the same class has to add them
    // under ids of its own.
    template <class T>
    T* Add() {
        T* menu = T::create(Manager());
        AddMenu(T::kMenuId, menu);
        return menu;
    }
};

TEST_F(RewardMenusTest, DailyCardsFollowTheRecordsOnEveryEntry) {
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // The five days cover claimable, claimed and not yet, a fragment reward with a count, and a
    // claimable day without items. They are deliberately out of order so that the menu has to sort
    // them.
    u.m_monthInfo.m_vecMonth = {Day(3, 1, {Item(1, "10")}), Day(1, 2, {Item(2, "5")}),
                                Day(2, 0, {Item(0, "10001")}), Day(4, 1, {Item(10, "10001*3")}), Day(5, 1)};
    auto* menu = Add<CCRewardDailyMenu>();
    // Gives the test somewhere to go, since the cards are emptied on leaving the daily menu and
    // built again on entering it.
    Register<menutest::RecordingMenu>("OTHER_MENU");
    Show(CCRewardDailyMenu::kMenuId);
    ASSERT_EQ(menu->GetCards().size(), 5u);
    // Expected order: 3, 4 and 5 are claimable, then 2 is not yet, then 1 is claimed. Day 5 is
    // placed by its record's state 1, even though its card has nothing to claim.
    EXPECT_EQ(menu->GetCards()[0], menu->FindCard("3"));
    EXPECT_EQ(menu->GetCards()[1], menu->FindCard("4"));
    EXPECT_EQ(menu->GetCards()[2], menu->FindCard("5"));
    EXPECT_EQ(menu->GetCards()[3], menu->FindCard("2"));
    EXPECT_EQ(menu->GetCards()[4], menu->FindCard("1"));
    EXPECT_EQ(menu->GetListButtons().size(), 5u);
    // Claimed: the mark and no button; claimable: the active button; not yet: greyed.
    EXPECT_EQ(menu->FindCard("1")->GetState(), CRewardPaper::kClaimed);
    EXPECT_EQ(menu->FindCard("1")->GetButton(), nullptr);
    EXPECT_EQ(menu->FindCard("3")->GetState(), CRewardPaper::kClaimActive);
    EXPECT_EQ(menu->FindCard("2")->GetState(), CRewardPaper::kClaimGray);
    EXPECT_EQ(menu->FindCard("3")->GetTitle()->GetString(),
              LanguageFormat::FormatKey("RewardDailyTitle_01", {"3"}));
    // "10001*3" is one reward with a count of three, so it draws one icon and not three.
    EXPECT_EQ(menu->FindCard("4")->GetIconCount(), 1);
    // A day without rewards keeps its first state and has no title.
    EXPECT_EQ(menu->FindCard("5")->GetState(), CRewardPaper::kNoClaim);
    EXPECT_EQ(menu->FindCard("5")->GetTitle()->GetString(), "");

    Show("OTHER_MENU");
    // Leaving empties the list, so card pointers taken before this point must not be used again.
    EXPECT_TRUE(menu->GetCards().empty());
    // The records change while the menu is out. The next entry must show day 7 alone, which proves
    // that the cards come from the records at that moment and not from the earlier visit.
    u.m_monthInfo.m_vecMonth = {Day(7, 2, {Item(1, "1")})};
    Show(CCRewardDailyMenu::kMenuId);
    ASSERT_EQ(menu->GetCards().size(), 1u);
    EXPECT_EQ(menu->FindCard("7")->GetState(), CRewardPaper::kClaimed);
}

// Plays a claim of each kind against the local server, once granted and once refused. Every case
// gets its own server, menu and menu id.
TEST_F(RewardMenusTest, DailyAndLevelClaimsOnTheWire) {
    const struct {
        const char* name;
        // Extra server arguments: "35 status 2" makes it answer command 35 with status 2. The
        // refused daily case uses command 35 and the refused level case command 36.
        std::vector<std::string> args;
        bool level;
        bool granted;
    } cases[] = {
        {"daily", {}, false, true},
        {"daily refused", {"--on", "35 status 2"}, false, false},
        {"level", {}, true, true},
        {"level refused", {"--on", "36 status 3"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartServer(c.args));
        SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
        // Read after the server has started, so the gain is measured from this round's balance and
        // earlier rounds do not disturb it.
        const double money = u.m_dMoney;
        CCRewardListMenu* menu = nullptr;
        // The case name is part of the id because two menus of each class are added in this test,
        // and the class's own id would be used twice.
        const std::string id = std::string("REWARD_") + c.name;
        if (c.level) {
            menu = CCRewardLevelMenu::create(Manager());
        } else {
            menu = CCRewardDailyMenu::create(Manager());
        }
        AddMenu(id, menu);
        Show(id);
        // Level cards are found by "Level" and the number, daily cards by the bare day number.
        const std::string key = c.level ? "Level10" : "1";  // the sample account's claimable rewards
        ASSERT_NE(menu->FindCard(key), nullptr);
        ASSERT_NE(menu->FindCard(key)->GetButton(), nullptr);
        menu->OnSelect(menu->FindCard(key)->GetButton());
        // Checked before anything is pumped: the refresh is requested in OnSelect itself and does
        // not wait for the claim's answer.
        EXPECT_EQ(Manager()->GetRefreshMask(), 0xFFu);
        EXPECT_EQ(Manager()->GetRefreshTarget(), "PARTY");
        // Ends on a warning box or on a claimed card, so the wait covers both outcomes. The card
        // is looked up again each time, because a pointer taken before the answer may belong to a
        // card that has since been replaced.
        ASSERT_TRUE(PumpUntil([&] {
            return menu->GetWarnings().IsOpen() ||
                   (menu->FindCard(key) && menu->FindCard(key)->GetState() == CRewardPaper::kClaimed);
        }));
        if (c.granted) {
            EXPECT_EQ(u.m_dMoney, money + (c.level ? 500 : 1000));
            EXPECT_FALSE(menu->GetWarnings().IsOpen());
            EXPECT_TRUE(menu->GetFlash()->IsShown());
        } else {
            EXPECT_EQ(u.m_dMoney, money);
            EXPECT_EQ(menu->GetWarnings().GetTitleKey(), "MainPanelTitleError");
            // A refusal leaves the card claimable, so the player can try again.
            EXPECT_EQ(menu->FindCard(key)->GetState(), CRewardPaper::kClaimActive);
        }
        // The next round starts another server, so the logic client is dropped and the callback
        // cleared before this round's menu and connection are left behind.
        GameInfo::s_gameInfo.DeleteLogicClient();
        GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
    }
}

TEST_F(RewardMenusTest, EventListIsAskedOnEntryAndAClaimOpensTheRewardBox) {
    ASSERT_TRUE(StartServer());
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // With the list emptied first, a card named "Other1" can only come from the server's answer.
    u.m_otherInfo.m_vecOther.clear();
    u.m_otherInfo.m_bNew = 1;
    const double points = u.m_dLotteryPoints;
    auto* menu = Add<CCRewardEventMenu>();
    Show(CCRewardEventMenu::kMenuId);
    // Entering the menu clears the mark for new rewards at once, before the list has arrived.
    EXPECT_EQ(u.m_otherInfo.m_bNew, 0);
    ASSERT_TRUE(PumpUntil([&] { return menu->FindCard("Other1") != nullptr; }));
    CRewardPaper* card = menu->FindCard("Other1");
    EXPECT_EQ(card->GetTitle()->GetString(), CGameTable::s_gameTable.FindLanguage("OtherRewardTitle_1"));
    EXPECT_EQ(card->GetState(), CRewardPaper::kClaimActive);
    menu->OnSelect(card->GetButton());
    // The menu remembers which reward was chosen.
    EXPECT_EQ(menu->GetSelectId(), "Other1");
    ASSERT_TRUE(PumpUntil([&] { return menu->GetWarnings().IsOpen(); }));
    EXPECT_EQ(menu->GetWarnings().GetTitleKey(), "MainPanelTitleGameReward");
    // The points are already credited when the box opens; its OK only leads on to the new list.
    EXPECT_EQ(u.m_dLotteryPoints, points + 30);
    // OK asks for the list again; the server has granted that reward, so no card is left.
    CCWarnInfoPopup* box = menu->GetWarnings().GetBox(false);
    // The box scales while it opens. Waiting for that to end lets the tap land on a button that
    // has reached its final place and size.
    ASSERT_TRUE(PumpUntil([&] { return !box->IsScaling(); }));
    Tap(box->GetOkButton());
    EXPECT_FALSE(menu->GetWarnings().IsOpen());
    EXPECT_TRUE(menu->GetFlash()->IsShown());
    // The old record stays until the second list arrives, so the test has to wait here although
    // the box is already closed.
    ASSERT_TRUE(PumpUntil([&] { return u.m_otherInfo.m_vecOther.empty(); }));
    EXPECT_TRUE(menu->GetCards().empty());
}

TEST_F(RewardMenusTest, AnswersCutShortChangeNothing) {
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    u.m_monthInfo.m_vecMonth = {Day(1, 1, {Item(1, "10")})};
    SOtherRewardInfo other;
    other.m_strId = "Kept";
    u.m_otherInfo.m_vecOther = {other};
    auto* daily = Add<CCRewardDailyMenu>();
    // Neither menu is shown in this test. The daily menu handles its injected answer all the same
    // and opens its error box.
    auto* event = Add<CCRewardEventMenu>();
    const double money = u.m_dMoney;
    Inject(CCRewardDailyMenu::kCmdClaim, {1, 0, 0});  // success, then a month section cut short
    EXPECT_EQ(daily->GetWarnings().GetTitleKey(), "MainPanelTitleError");
    ASSERT_EQ(u.m_monthInfo.m_vecMonth.size(), 1u);
    // The status byte said success, yet the day stays claimable because the section after it could
    // not be read whole.
    EXPECT_EQ(u.m_monthInfo.m_vecMonth[0].m_byState, 1);
    Inject(CCRewardEventMenu::kCmdList, {0, 0, 0, 9});  // nine event rewards announced, none there
    ASSERT_EQ(u.m_otherInfo.m_vecOther.size(), 1u);
    EXPECT_EQ(u.m_otherInfo.m_vecOther[0].m_strId, "Kept");
    // This answer has no status byte: four bytes of flags, four for the count of 4, then three
    // bytes of a first reward. Unlike the daily claim, a short body opens no box here.
    Inject(CCRewardEventMenu::kCmdClaim, {0, 0, 0, 0x0F, 0, 0, 0, 4, 1, 0, 0});  // four rewards, none whole
    EXPECT_FALSE(event->GetWarnings().IsOpen());
    EXPECT_EQ(u.m_dMoney, money);
}

TEST_F(RewardMenusTest, ADailyClaimCutAtAnyByteLeavesTheMonthAndTheGoldAsTheyWere) {
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    auto* daily = Add<CCRewardDailyMenu>();
    // Status 1, the month section with day 1 claimed, then the claim: 1000 gold.
    ByteBuffer whole(0);
    PutByte(whole, 1);
    SEventMonthInfo month;
    // The answer carries day 1 as claimed while the user's record has it claimable, so a month
    // section applied too early would show up as state 2.
    month.m_vecMonth = {Day(1, 2, {Item(1, "1000")})};
    month.WriteBuf(whole);
    whole << 0x0Fu << 1u;
    SDropRewardItem gold;
    gold.m_byType = 1;
    gold.m_unCount = 1000;
    gold.WriteBuf(whole);
    // Some cuts leave the month section complete and only the claim behind it short. The month
    // must then wait too, or the day would be marked claimed without its gold being paid.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // The starting state is set again each round, so a round that wrongly applied something
        // cannot spoil the rounds after it.
        u.m_monthInfo.m_vecMonth = {Day(1, 1, {Item(1, "1000")})};
        u.m_dMoney = 500;
        Inject(CCRewardDailyMenu::kCmdClaim,
               std::vector<unsigned char>(whole.contents(), whole.contents() + cut));
        const bool all = cut == whole.size();
        // Only the complete body pays: 500 + 1000 = 1500.
        EXPECT_EQ(u.m_dMoney, all ? 1500 : 500);
        ASSERT_EQ(u.m_monthInfo.m_vecMonth.size(), 1u);
        EXPECT_EQ(u.m_monthInfo.m_vecMonth[0].m_byState, all ? 2 : 1);
        EXPECT_EQ(daily->GetWarnings().IsOpen(), !all);
        // The box has to be closed before the next round, because that round checks whether its
        // own answer opened one, and the last round expects none. Calling OnEnded directly avoids
        // waiting for the box to finish scaling.
        if (!all) daily->OnEnded(daily->GetWarnings().GetBox(false)->GetOkButton(), "");  // OK closes the box
    }
}

}  // namespace
