// The item store, keys, the power purchase and the exchange: the client's price checks, each command on the
// wire with its statuses, and where every answer leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tables/CGameTable.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuHarness.h"
#include "menu/MenuManger.h"
#include "menu/social/shops/CCJadeMenu.h"
#include "menu/social/shops/CCJadeToMoneyMenu.h"
#include "menu/social/shops/CCPowerRestoreMenu.h"
#include "model/GameInfo.h"

namespace {

// Plays the store, the power purchase and the exchange against a test server, pressing buttons
// through OnEnded and reading back the box, the current menu and the user's totals. A store press
// either sends a command itself, as keys do, or sets up another menu that sends its own. All tests
// share GameInfo::s_gameInfo, whose premium they overwrite to steer the client's check while the
// server keeps its own totals. Build comes first in each test, since it creates the menus, and the
// server must be running before a command is sent.
class ItemStoreTest : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        AddAtlas("MainOther", {{"FrameItemPaper.png", 600, 120}});
        AddAtlas("FrameRmb", {{"FrameRmbBuy.png", 100, 50},
                              {"FrameRmbButtonBuy.png", 200, 60},
                              {"TitleShop.png", 200, 60},
                              {"FrameRmbPaper.png", 600, 120}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
    }
    // Starts a server with the given arguments on each call, but makes the menus just once per
    // test. A later call shows the store again, so a table of cases can run against differently
    // scripted servers with the same menu objects. A failed ASSERT here leaves Build alone, not
    // the calling test.
    void Build(const std::vector<std::string>& serverArgs) {
        ASSERT_TRUE(StartServer(serverArgs));
        if (m_store) {
            Show(CCJadeMenu::kMenuId);
            return;
        }
        m_store = CCJadeMenu::create(Manager());
        AddMenu(CCJadeMenu::kMenuId, m_store);
        m_power = CCPowerRestoreMenu::create(Manager());
        AddMenu(CCPowerRestoreMenu::kMenuId, m_power);
        m_exchange = CCJadeToMoneyMenu::create(Manager());
        AddMenu(CCJadeToMoneyMenu::kMenuId, m_exchange);
        Register<menutest::RecordingMenu>("RMB_SHOP");
        Register<menutest::RecordingMenu>("ADD_BAG");
        Show(CCJadeMenu::kMenuId);
    }
    // Presses a row's buy button the way a touch would, passing on the button's own target id. An
    // unknown row id fails with its name and skips the press, but the calling test carries on.
    void Buy(const char* rowId) {
        CCMenuOnEndedButton* buy = m_store->GetBuyButton(rowId);
        ASSERT_NE(buy, nullptr) << rowId;
        m_store->OnEnded(buy, buy->GetTargetId());
    }
    // The static keeps its value between calls, so each case gets a wall time one second later
    // than the last, even across tests in the same run. The first call sets 1700000001000.
    static void NextWallSecond() {
        static int64_t wall = 1700000000000;
        wall += 1000;
        SetWallMs(wall);
    }
    // The warnings object supplies the button, but the press goes to the menu that owns it,
    // because that menu decides where OK leads.
    static void PressOk(const CCMenuWarnings& w, CCGameMenu* menu) {
        menu->OnEnded(w.GetBox(false)->GetOkButton(), "");
    }

    CCJadeMenu* m_store = nullptr;
    CCPowerRestoreMenu* m_power = nullptr;
    CCJadeToMoneyMenu* m_exchange = nullptr;
};

// The four cases run on one server session, so the totals build on each other: keys go 4, 5, 15
// and the server's premium 300, then 110 after the 190 for ten keys. The premium written into the
// client steers its own check and is replaced by the server's total once a purchase is answered.
TEST_F(ItemStoreTest, KeysAreCheckedAgainstThePriceAndBoughtOnTheWire) {
    Build({});
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    EXPECT_EQ(m_store->GetCards().size(), CGameTable::s_gameTable.m_MenuJade.GetStrData().size());
    const struct {
        const char* name;
        const char* row;
        double premium;
        bool sent;
        double keysAfter, premiumAfter;  // the server's totals
    } cases[] = {
        {"one key with 19.9", "ItemStoreItem5", 19.9, false, 4, 19.9},
        {"one key with exactly 20", "ItemStoreItem5", 20, true, 5, 300},
        {"ten keys with 189.9", "ItemStoreItem6", 189.9, false, 5, 189.9},
        {"ten keys with 190", "ItemStoreItem6", 190, true, 15, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextWallSecond();
        u.m_dPremium = c.premium;
        Buy(c.row);
        // A refused purchase opens its box within the press, so it is checked without pumping. A
        // sent one has to wait for the answer, and a box left open from the case before would end
        // that wait too early.
        if (c.sent) {
            ASSERT_TRUE(PumpUntil([&] { return m_store->GetWarnings().IsOpen(); }));
            EXPECT_EQ(m_store->GetWarnings().GetTitleKey(), "MainPanelBuyKeySuss");
        } else {
            EXPECT_EQ(m_store->GetWarnings().GetTitleKey(), "MainPanelTitleRMB");
        }
        // For a refused case these show that neither total was touched: with 19.9 the keys stay 4
        // and the premium stays 19.9.
        EXPECT_EQ(u.m_dMoneyKey, c.keysAfter);
        EXPECT_EQ(u.m_dPremium, c.premiumAfter);
        PressOk(m_store->GetWarnings(), m_store);
        EXPECT_EQ(Manager()->GetCurMenuId(), c.sent ? "JADE" : "RMB_SHOP");
        // A refusal has led to RMB_SHOP, so the store is brought back before the next row is
        // pressed.
        Show(CCJadeMenu::kMenuId);
    }
    EXPECT_FALSE(Manager()->HasSendCallFunc());  // 77 prepares no time-out recovery
}

// Here the press passes the client's check and the server is told to answer command 77 with status
// 3. The box is the same one the client's own check opens, and the keys stay at 4.
TEST_F(ItemStoreTest, AKeyAnswerOtherThanOneOpensTheShortfall) {
    Build({"--on", "77 status 3"});
    Buy("ItemStoreItem5");
    ASSERT_TRUE(PumpUntil([&] { return m_store->GetWarnings().IsOpen(); }));
    EXPECT_EQ(m_store->GetWarnings().GetTitleKey(), "MainPanelTitleRMB");
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_dMoneyKey, 4);
}

// The power column also shows what a row leaves alone: the second row sets 120, and the bag and
// exchange rows after it must not change that.
TEST_F(ItemStoreTest, RowsSetThePowerAmountOpenTheBagOrNameTheExchange) {
    Build({});
    const struct {
        const char* row;
        const char* menu;  // current after the press
        int power;         // the power menu's amount
    } cases[] = {
        {"ItemStoreItem1", "POWER_RESTORE", 60},
        {"ItemStoreItem2", "POWER_RESTORE", 120},
        {"ItemStoreItem3", "ADD_BAG", 120},
        {"ItemStoreItem4", "ADD_BAG", 120},
        {"1", "JADE", 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Show(CCJadeMenu::kMenuId);
        Buy(c.row);
        EXPECT_EQ(Manager()->GetCurMenuId(), c.menu);
        EXPECT_EQ(m_power->GetRestoreCount(), c.power);
    }
    // Row "1" stayed in the store, yet the exchange menu already holds its id. The press just
    // hands the id over, and the exchange is sent when that menu is shown.
    EXPECT_EQ(m_exchange->GetExchangeId(), "1");
    m_store->OnEnded(m_store->GetPurchaseButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "RMB_SHOP");
}

TEST_F(ItemStoreTest, ExchangeSendsTheStoresIdAndFollowsItsStatus) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* menu;   // where the answer leaves the player
        const char* popup;  // "" for none
        double gold;        // added
    } cases[] = {
        {"exchanged", {}, "JADE", "", 10000},
        {"refused in silence", {"--on", "28 status 2"}, "JADE_TO_MONEY", "", 0},
        {"short of premium", {"--on", "28 status 3"}, "JADE_TO_MONEY", "MainPanelTitleRMB", 0},
        {"failed", {"--on", "28 status 9"}, "JADE_TO_MONEY", "MainPanelTitleError", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextWallSecond();
        Build(c.args);
        SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
        const double gold = u.m_dMoney;
        // Taken before the exchange is sent. A refusal in silence changes neither menu, gold nor
        // box, so a growing list of offered answers is what shows that the reply has arrived.
        const size_t offered = Offered().size();
        Buy("1");
        // Showing the menu sends the exchange with no further press, which is why the awaited
        // command can be checked on the next line.
        Show(CCJadeToMoneyMenu::kMenuId);
        EXPECT_EQ(m_exchange->GetLastAwaitedCommand(), CCJadeToMoneyMenu::kCmdJadeToMoney);
        EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskBase);
        ASSERT_TRUE(PumpUntil([&] { return Offered().size() > offered; }));
        EXPECT_EQ(Manager()->GetCurMenuId(), c.menu);
        EXPECT_EQ(u.m_dMoney, gold + c.gold);
        EXPECT_EQ(m_exchange->GetWarnings().IsOpen(), *c.popup != '\0');
        if (*c.popup) {
            EXPECT_EQ(m_exchange->GetWarnings().GetTitleKey(), c.popup);
            PressOk(m_exchange->GetWarnings(), m_exchange);
            EXPECT_EQ(Manager()->GetCurMenuId(), "JADE");
        }
        // Each case ends its connection and clears the callback before the next Build starts a
        // server with other arguments.
        GameInfo::s_gameInfo.DeleteLogicClient();
        GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
    }
}

TEST_F(ItemStoreTest, PowerPurchaseConfirmsSendsAndReturnsToTheStore) {
    Build({});
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // The later steps need room for power: at the maximum, the purchase would stop at the full box
    // and not reach the confirm.
    ASSERT_GT(u.m_nPowerMax, u.m_nPower);
    // Power full: the box and nothing sent; its OK goes back to the store.
    const int power = u.m_nPower;
    u.m_nPower = u.m_nPowerMax;
    Buy("ItemStoreItem1");
    EXPECT_EQ(m_power->GetWarnings().GetTitleKey(), "MainPanelTitlePowerFull");
    PressOk(m_power->GetWarnings(), m_power);
    EXPECT_EQ(Manager()->GetCurMenuId(), "JADE");
    EXPECT_EQ(m_power->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);

    // Too little premium after the confirm: the shortfall, nothing sent.
    u.m_nPower = power;
    // Saved because the next line changes the client's copy alone. It is put back before the real
    // purchase, so the final check can expect exactly 30 less.
    const double premium = u.m_dPremium;
    u.m_dPremium = 0.4;
    Buy("ItemStoreItem1");
    EXPECT_EQ(m_power->GetWarnings().GetTitleKey(), "MainPanelTitleOutPowerMax");
    PressOk(m_power->GetWarnings(), m_power);
    EXPECT_EQ(m_power->GetWarnings().GetTitleKey(), "MainPanelTitleRMB");
    EXPECT_EQ(m_power->GetLastAwaitedCommand(), CCGameMenu::kNoAwaitedCommand);
    PressOk(m_power->GetWarnings(), m_power);
    EXPECT_EQ(Manager()->GetCurMenuId(), "RMB_SHOP");

    // Cancel returns; OK buys 60 for 30 and returns to the store.
    u.m_dPremium = premium;
    Show(CCJadeMenu::kMenuId);
    Buy("ItemStoreItem1");
    m_power->OnEnded(m_power->GetWarnings().GetBox(true)->GetCancelButton(), "");
    EXPECT_EQ(Manager()->GetCurMenuId(), "JADE");
    Buy("ItemStoreItem1");
    m_power->OnEnded(m_power->GetWarnings().GetBox(true)->GetOkButton(), "");
    EXPECT_EQ(m_power->GetLastAwaitedCommand(), CCPowerRestoreMenu::kCmdPowerRestore);
    EXPECT_EQ(Manager()->GetRefreshMask(), GameInfo::kMaskBase);
    // The return to the store is the sign that the answer came, so power and premium are read
    // after it.
    ASSERT_TRUE(PumpUntil([&] { return Manager()->GetCurMenuId() == "JADE"; }));
    EXPECT_EQ(u.m_nPower, power + 60);
    EXPECT_EQ(u.m_dPremium, premium - 30);
}

// Statuses 2 and 3 lead to the same titles as the client's own checks, and 7 stands for a failure
// with no box of its own. In each case the player stays on the power menu, under the box.
TEST_F(ItemStoreTest, PowerAnswersFullShortAndFailed) {
    const struct {
        int status;
        const char* title;
    } cases[] = {{2, "MainPanelTitlePowerFull"}, {3, "MainPanelTitleRMB"}, {7, "MainPanelTitleError"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        NextWallSecond();
        Build({"--on", "13 status " + std::to_string(c.status)});
        Buy("ItemStoreItem2");
        m_power->OnEnded(m_power->GetWarnings().GetBox(true)->GetOkButton(), "");
        ASSERT_TRUE(PumpUntil([&] { return m_power->GetWarnings().IsOpen(); }));
        // The title tells the answer's box from the confirm box that was open before the press.
        EXPECT_EQ(m_power->GetWarnings().GetTitleKey(), c.title);
        EXPECT_EQ(Manager()->GetCurMenuId(), "POWER_RESTORE");
        GameInfo::s_gameInfo.DeleteLogicClient();
        GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
    }
}

}  // namespace
