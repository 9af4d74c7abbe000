// The real-money shop, the VIP card, the first top-up and the meal: the listed products with their
// pictures, the order and its confirm end to end against the local server (a repeated confirm credited
// once), the statuses and their boxes, and the meal check and claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuHarness.h"
#include "menu/MenuManger.h"
#include "menu/panels/UITable.h"
#include "menu/social/shops/CCBuyVipMenu.h"
#include "menu/social/rewards/CCChickenMenu.h"
#include "menu/social/shops/CCFirstTopupMenu.h"
#include "menu/social/shops/CCRmbShopMenu.h"
#include "model/GameInfo.h"
#include "net/ByteBuffer.h"

namespace {

// Builds the answer to an order as the server would send it, so a test can replay an order or make
// one up. Only the order id varies; the bytes are copied out because the buffer ends with the
// function.
std::vector<unsigned char> OrderAnswer(const std::string& id) {
    ByteBuffer b(0);
    PutByte(b, 1);
    // The order id comes after the status byte and three numbers and is followed by the product,
    // so an empty id still leaves a body that reads through to its end.
    b << 600u << 60u << 1u << id << std::string("rmb_60") << std::string("acc") << std::string("pending");
    return std::vector<unsigned char>(b.contents(), b.contents() + b.size());
}

// Applies the user-info answers (command 18) that the harness offers to the menus.
class RefreshReader : public menutest::RecordingMenu {
public:
    // Leaves other commands and a null packet alone, so it can stand among the menus without
    // disturbing the answers meant for them.
    void OnRecvPacket(SocketPacket* packet) override {
        if (packet && packet->GetCommand() == GameInfo::kCmdUserInfo)
            GameInfo::s_gameInfo.UpdateUserInfo(packet);
    }
};

// Passes null through and gives null for a missing child or one of another type, so calls can be
// nested: a picture under an icon under a card takes two of them.
CCMenuAnime* Child(CCTransform* node, const char* key) {
    return dynamic_cast<CCMenuAnime*>(node ? node->GetChild(key) : nullptr);
}

class RmbShopTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("FrameRmb", {{"FrameRmbPaper.png", 600, 120},
                              {"FrameRmbBuy.png", 100, 50},
                              {"TitleBuyRmb.png", 200, 60},
                              {"FrameRmbTagHotSell.png", 40, 40},
                              {"FrameRmbTagOverValue.png", 40, 40},
                              {"FrameRmbWordBuyOnlyone.png", 80, 30},
                              {"FrameRmbWordFirstDouble.png", 80, 30},
                              {"FrameRmbWordFirstHalf.png", 80, 30},
                              {"FrameRmbWordFirstFree.png", 80, 30}});
        AddAtlas("ShopUI", {{"Left1.png", 80, 80}, {"Left2.png", 80, 80}, {"Left3.png", 80, 80}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        AddAtlas("GameReward", {{"RewardChickenPic.png", 400, 400},
                                {"RewardChickenPicWord.png", 200, 40},
                                {"RewardChickenPicButton.png", 120, 60},
                                {"RewardChickenPicButtonFlash.png", 120, 60}});
        AddAtlas("MainVip", {{"MainVip.png", 400, 400},
                             {"MainVipBuy.png", 120, 60},
                             {"MainFirstBuy.png", 400, 400},
                             {"MainFirstButtonBuy.png", 120, 60}});
        AddAtlas("MainUI", {{"ButtonTitlePanel.png", 500, 60}, {"MainButtonBack.png", 80, 60}});
        AddAtlas("SecretShop", {{"ButtonChicken.png", 120, 50},
                                {"ButtonMonthCard.png", 120, 50},
                                {"ButtonFirstBuy.png", 120, 50}});
    }
    // Tests that need the server's products start it first, because showing the shop lists them at
    // once. "JADE" is the menu that a purchase names as its refresh target, so it has to exist.
    void Build() {
        m_shop = CCRmbShopMenu::create(Manager());
        AddMenu(CCRmbShopMenu::kMenuId, m_shop);
        Register<menutest::RecordingMenu>("JADE");
        Show(CCRmbShopMenu::kMenuId);
    }
    // The assertion leaves only this helper. If the row has no button the test is marked failed,
    // but the caller carries on with its next line.
    void Buy(const char* rowId) {
        CCMenuOnSelectButton* buy = m_shop->GetBuyButton(rowId);
        ASSERT_NE(buy, nullptr);
        m_shop->OnSelect(buy);
    }
    // Moves the wall clock on by 1000 ms. The value is static and so keeps growing across the
    // tests of a run; the clock never steps back, and a request sent after a call gets a send time
    // different from the one before.
    static void NextWallSecond() {
        static int64_t wall = 1700000000000;
        wall += 1000;
        SetWallMs(wall);
    }
    // Presses OK through the menu's own handler instead of a tap, so no wait for the box's
    // animation is needed.
    static void PressOk(CCGameMenu* menu, const CCMenuWarnings& w) {
        menu->OnEnded(w.GetBox(false)->GetOkButton(), "");
    }
    // The server's own premium, through a refresh of the base section.
    double ServerPremium() {
        // The reader is registered on first use only, so the helper can be called more than once
        // in a test.
        if (!Manager()->GetGameMenu("REFRESH")) Register<RefreshReader>("REFRESH");
        // A premium of -1 marks the answer as still outstanding: the wait ends once any value from
        // 0 up has been read. This overwrites the local balance, so compare that before calling.
        GameInfo::s_gameInfo.m_userInfo.m_dPremium = -1;
        Manager()->SendUpdateUserInfo(GameInfo::kMaskBase, "");
        // An expectation and not an assertion, because gtest's fatal assertions need a void
        // function. If the wait runs out, the returned -1 fails the caller's comparison as well.
        EXPECT_TRUE(PumpUntil([] { return GameInfo::s_gameInfo.m_userInfo.m_dPremium >= 0; }));
        return GameInfo::s_gameInfo.m_userInfo.m_dPremium;
    }

    CCRmbShopMenu* m_shop = nullptr;
};

TEST_F(RmbShopTest, OnlyProductsWithStoreInformationAreListedWithTheirPictures) {
    ASSERT_TRUE(StartServer());
    Build();
    // "rmb_60" has tag 0 and word 1, "rmb_300" neither, "rmb_card" no store information.
    ASSERT_EQ(m_shop->GetListButtons().size(), 2u);
    const struct {
        const char* row;
        bool listed, tag, word;
    } cases[] = {{"1", true, true, true}, {"2", true, false, false}, {"3", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Row "3" has a paper although it is not listed, so all three rows can be looked up here;
        // whether the list holds the paper is asked separately.
        const SRmbPaperStage& p = m_shop->GetPapers().at(c.row);
        EXPECT_EQ(m_shop->Find(p.paper), c.listed);
        EXPECT_EQ(p.paper->IsShown(), c.listed);
        EXPECT_EQ(p.tagShown, c.tag);
        EXPECT_EQ(p.wordShown, c.word);
        // The flags kept with the paper are compared with the pictures themselves. The tag hangs
        // under the left icon, while the word hangs directly under the paper.
        EXPECT_EQ(Child(Child(p.paper, "LeftIcon"), "RmbTag")->IsShown(), c.tag);
        EXPECT_EQ(Child(p.paper, "RmbWord")->IsShown(), c.word);
    }
}

TEST_F(RmbShopTest, OrderPaymentAndConfirmCreditTheServersGainOnce) {
    // Command 24 is the confirm. "once" limits status 2 to the first of them, so the same order
    // can succeed on the second try.
    ASSERT_TRUE(StartServer({"--on", "24 status 2 once"}));
    Build();
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    const double premium = u.m_dPremium;
    Buy("1");
    // These checks run before anything is pumped, so they cover what the press does by itself: it
    // sends the order, asks for the base refresh and hides the shop.
    EXPECT_EQ(m_shop->GetLastAwaitedCommand(), CCRmbShopMenu::kCmdBuyJade);
    EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskBase);
    EXPECT_EQ(Manager()->GetRefreshTarget(), "JADE");
    EXPECT_FALSE(m_shop->IsShown());  // the shop moves out while the order is made
    // The order's answer goes to the payment, which re-enters the shop and confirms the order id.
    ASSERT_TRUE(PumpUntil([&] { return !m_shop->GetOrderId().empty(); }));
    EXPECT_EQ(m_shop->GetOrderId(), "ORDER-1");
    EXPECT_TRUE(m_shop->IsShown());
    EXPECT_EQ(m_shop->GetLastAwaitedCommand(), CCRmbShopMenu::kCmdRequestBuyJade);
    // Status 2 (the payment is not through yet): the box whose OK confirms the same order again.
    ASSERT_TRUE(PumpUntil([&] { return m_shop->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_shop->GetWarnings().GetTitleKey(), "MainPanelTitleError");
    // Status 2 credits nothing. The order id must survive it, because the box's OK confirms that
    // same order again.
    EXPECT_EQ(u.m_dPremium, premium);
    NextWallSecond();
    PressOk(m_shop, m_shop->GetWarnings());
    // The OK has closed the first box, so this wait ends only when the second answer opens its
    // own.
    ASSERT_TRUE(PumpUntil([&] { return m_shop->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_shop->GetWarnings().GetTitleKey(), "MainPanelTitleBuySuccess");
    EXPECT_EQ(u.m_dPremium, premium + 60);
    // Success clears the order id, which the repeat below uses as its sign that the confirm is
    // finished.
    EXPECT_TRUE(m_shop->GetOrderId().empty());
    // The store section came with the answer: the first-purchase word is gone once the shop shows again.
    EXPECT_EQ(GameInfo::s_gameInfo.CheckStore("rmb_60")->m_nWord, -1);
    PressOk(m_shop, m_shop->GetWarnings());
    EXPECT_FALSE(m_shop->GetPapers().at("1").wordShown);

    // The same order confirmed once more (a repeat after a lost answer): neither side credits it again.
    NextWallSecond();
    // Replaying the order's answer sends the shop through payment and confirm again with an id
    // that has already been credited.
    Inject(CCRmbShopMenu::kCmdBuyJade, OrderAnswer("ORDER-1"));
    EXPECT_EQ(m_shop->GetLastAwaitedCommand(), CCRmbShopMenu::kCmdRequestBuyJade);
    ASSERT_TRUE(PumpUntil([&] { return m_shop->GetOrderId().empty(); }));
    // The local balance is compared first, because ServerPremium overwrites it with the server's
    // value. Both must stay at one gain of 60.
    EXPECT_EQ(u.m_dPremium, premium + 60);
    EXPECT_EQ(ServerPremium(), premium + 60);
}

TEST_F(RmbShopTest, FailedOrdersAndUnknownOrderIdsShowTheBuyFailure) {
    // Refuses only the first order, command 23, so the later parts of the test are decided by the
    // order ids and not by this setting.
    ASSERT_TRUE(StartServer({"--on", "23 status 4 once"}));
    Build();
    const double premium = GameInfo::s_gameInfo.m_userInfo.m_dPremium;
    Buy("2");
    ASSERT_TRUE(PumpUntil([&] { return m_shop->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_shop->GetWarnings().GetTitleKey(), "MainPanelTitleBuyFailure");
    PressOk(m_shop, m_shop->GetWarnings());
    EXPECT_TRUE(m_shop->IsShown());  // its OK re-enters the shop

    // An order the server never gave: the stand-in payment refuses it.
    NextWallSecond();
    Inject(CCRmbShopMenu::kCmdBuyJade, OrderAnswer("ORDER-99"));
    ASSERT_TRUE(PumpUntil([&] { return m_shop->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_shop->GetWarnings().GetTitleKey(), "MainPanelTitleBuyFailure");
    // Neither the refused order nor the refused payment may change the balance.
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_dPremium, premium);
    PressOk(m_shop, m_shop->GetWarnings());

    // An order answer without an order id confirms nothing.
    NextWallSecond();
    // Taken after the clock has moved, so a confirm sent from here on would change the send time.
    // An equal value afterwards shows that nothing went out.
    const int64_t sent = m_shop->GetLastSendTime();
    Inject(CCRmbShopMenu::kCmdBuyJade, OrderAnswer(""));
    EXPECT_EQ(m_shop->GetLastSendTime(), sent);
    EXPECT_EQ(m_shop->GetWarnings().GetTitleKey(), "MainPanelTitleBuyFailure");
}

TEST_F(RmbShopTest, MealIsCheckedClaimedAndItsRefusalsShown) {
    ASSERT_TRUE(StartServer());
    auto* meal = CCChickenMenu::create(Manager());
    AddMenu(CCChickenMenu::kMenuId, meal);
    // The target of the middle tab, so that pressing it has a menu to switch to.
    Register<menutest::RecordingMenu>("VIP_CARD");
    Show(CCChickenMenu::kMenuId);
    // The picture appears only after the server has answered the check sent on entry.
    ASSERT_TRUE(PumpUntil([&] { return meal->GetBackground()->IsShown(); }));
    EXPECT_TRUE(meal->GetMealButton()->IsShown());
    // The big tab marks the menu that is open: left for the meal, middle for the VIP card and
    // right for the first top-up.
    EXPECT_TRUE(meal->GetTable()->GetCmd(UITable::kLeft)->IsBigState());
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    const int power = u.m_nPower;
    meal->OnEnded(meal->GetMealButton(), "");
    // The button goes away when the claim's answer arrives, and by then the 30 power has been
    // added.
    ASSERT_TRUE(PumpUntil([&] { return !meal->GetMealButton()->IsShown(); }));
    EXPECT_EQ(u.m_nPower, power + 30);
    // Eaten: the next check leaves the button hidden; the tabs switch menus.
    meal->OnEnded(meal->GetTable()->GetCmd(UITable::kMiddle), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "VIP_CARD");
    NextWallSecond();
    Show(CCChickenMenu::kMenuId);
    ASSERT_TRUE(PumpUntil([&] { return meal->GetBackground()->IsShown(); }));
    // The server remembers the meal, so a fresh check on entry brings back the picture without the
    // button.
    EXPECT_FALSE(meal->GetMealButton()->IsShown());

    const struct {
        uint8_t status;
        const char* title;
    } refusals[] = {
        {2, "MainPanelChickenEaten"}, {3, "MainPanelChickenOutOfPower"}, {0, "MainPanelChickenNotCooked"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.title);
        // Injected because one server state could not give all three refusals in a row. Status 0
        // is a refusal with a title of its own, not a missing answer.
        Inject(CCChickenMenu::kCmdEat, {r.status});
        EXPECT_EQ(meal->GetWarnings().GetTitleKey(), r.title);
        NextWallSecond();
        // Read after the clock step and before the OK. Without that step a new check could carry
        // the same time and would look as if it had not been sent.
        const int64_t sent = meal->GetLastSendTime();
        PressOk(meal, meal->GetWarnings());
        EXPECT_NE(meal->GetLastSendTime(), sent);  // it checks again
        EXPECT_EQ(meal->GetLastAwaitedCommand(), CCChickenMenu::kCmdCheck);
    }
}

// Both menus take their buy button from the same top-up flag: shown while it is false, hidden once
// it is true. The answers to the VIP request are then what changes the flag.
TEST_F(RmbShopTest, VipAndFirstTopUpBuyButtonsShowOnlyWithoutTheFlagAndAlwaysGrey) {
    auto* vip = CCBuyVipMenu::create(Manager());
    AddMenu(CCBuyVipMenu::kMenuId, vip);
    auto* first = CCFirstTopupMenu::create(Manager());
    AddMenu(CCFirstTopupMenu::kMenuId, first);
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        u.m_bTopUp = flag;
        Show(CCBuyVipMenu::kMenuId);
        EXPECT_EQ(vip->GetBuyButton()->IsShown(), !flag);
        EXPECT_TRUE(vip->GetTable()->GetCmd(UITable::kMiddle)->IsBigState());
        Show(CCFirstTopupMenu::kMenuId);
        EXPECT_EQ(first->GetBuyButton()->IsShown(), !flag);
        EXPECT_TRUE(first->GetBuyButton()->IsGray());
        EXPECT_TRUE(first->GetTable()->GetCmd(UITable::kRight)->IsBigState());
    }
    // The loop ends with the flag set. It is cleared so that the button shows again and the
    // refused answers below can prove that they leave it false.
    u.m_bTopUp = false;
    Show(CCBuyVipMenu::kMenuId);
    EXPECT_TRUE(vip->GetBuyButton()->IsGray());
    // No product, no request.
    EXPECT_FALSE(vip->SendBuyVip(""));
    EXPECT_FALSE(vip->SendRequestBuyVip("", ""));
    // Still no awaited command after both calls, so an empty product stops them before anything is
    // marked as sent.
    EXPECT_EQ(vip->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    // Success comes last because it sets the flag for good; placed earlier, it would spoil the
    // false expected after the other two.
    const struct {
        uint8_t status;
        const char* title;
        bool vipAfter;
    } answers[] = {{2, "MainPanelTitleBuyFailure", false},
                   {7, "MainPanelTitleNetworkWeak", false},
                   {1, "MainPanelTitleBuySuccess", true}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.title);
        // No request was sent, yet the menu handles the answer, so each status can be tested
        // without a server.
        Inject(CCBuyVipMenu::kCmdRequestBuyVip, {a.status});
        EXPECT_EQ(vip->GetWarnings().GetTitleKey(), a.title);
        EXPECT_EQ(u.m_bTopUp, a.vipAfter);
        // Closes the box so that the next status opens one of its own.
        PressOk(vip, vip->GetWarnings());
    }
    // After the success box's OK the button is hidden at once, without leaving the menu and
    // entering it again.
    EXPECT_FALSE(vip->GetBuyButton()->IsShown());
    // This answers the order and not the confirm: a refused order opens the same failure box.
    Inject(CCBuyVipMenu::kCmdBuyVip, {3});
    EXPECT_EQ(vip->GetWarnings().GetTitleKey(), "MainPanelTitleBuyFailure");
}

}  // namespace
