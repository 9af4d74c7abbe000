// The menu base: the repeat guard and the tutorial trailer of every request, the send road through the
// manager to the local server, and the time-out recovery a menu registers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MenuTest.h"
#include "foundation/tables/CGameTable.h"
#include "menu/guide/GuideManager.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "support/DevServerProcess.h"
#include "support/SampleTables.h"

namespace {

using menutest::RecordingMenu;

SocketPacket* Request(uint16_t command) {
    auto* p = new SocketPacket();
    p->SetCommand(command);
    return p;
}

std::vector<unsigned char> Bytes(const SocketPacket& p) {
    return std::vector<unsigned char>(p.contents(), p.contents() + p.size());
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class GameMenuTest : public menutest::MenuTest {
protected:
    void TearDown() override {
        GameInfo::s_gameInfo.DeleteLogicClient();
        MenuTest::TearDown();
    }
    // The game client pointed at the local server.
    void Connect(const testenv::DevServerProcess& server) {
        ASSERT_TRUE(server.ok());
        ASSERT_TRUE(GameInfo::s_gameInfo.GetClient()->Connect("127.0.0.1", server.port()));
    }
    // Waits until the server has seen `n` requests of a command it has no handler for.
    static bool ServerSaw(const testenv::DevServerProcess& server, uint16_t command, size_t n) {
        const std::string line = "no handler for " + std::to_string(command) + "\n";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Count(server.log(), line) < n && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Count(server.log(), line) >= n;
    }
};

struct GuardCase {
    const char* name;
    bool firstAwaited;
    int64_t gapMs;  // wall clock between the two taps (negative: the clock went back)
    bool sameCommand;
    ESendResult second;
};

TEST_F(GameMenuTest, RepeatGuardDropsOnlyQuickRepeatsOfAnAwaitedRequest) {
    testenv::DevServerProcess server;
    Connect(server);
    MenuManger manager;
    const GuardCase cases[] = {
        {"second tap 300 ms later", true, 300, true, ESendResult::kDropped},
        {"same moment", true, 0, true, ESendResult::kDropped},
        {"499 ms, the last dropped", true, 499, true, ESendResult::kDropped},
        {"500 ms later", true, 500, true, ESendResult::kSent},
        {"another command at once", true, 0, false, ESendResult::kSent},
        {"clock ran backwards", true, -100, true, ESendResult::kSent},
        {"first not awaited", false, 100, true, ESendResult::kSent},
    };
    int64_t wall = 1700000000000;
    size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMenu menu;
        menu.Init(&manager);
        menutest::MenuTest::SetWallMs(wall);
        ASSERT_EQ(menu.SendPacket(Request(4001), c.firstAwaited), ESendResult::kSent);
        ++expected;
        menutest::MenuTest::SetWallMs(wall + c.gapMs);
        const ESendResult second = menu.SendPacket(Request(c.sameCommand ? 4001 : 4002), true);
        EXPECT_EQ(second, c.second);
        if (second == ESendResult::kSent && c.sameCommand) ++expected;
        EXPECT_EQ(menu.GetLastAwaitedCommand(),
                  c.second == ESendResult::kSent && !c.sameCommand ? 4002 : 4001);
        wall += 100000;
    }
    EXPECT_TRUE(ServerSaw(server, 4001, expected));
    EXPECT_TRUE(ServerSaw(server, 4002, 1));
    EXPECT_EQ(Count(server.log(), "no handler for 4001\n"), expected);
}

struct TrailerCase {
    const char* name;
    uint8_t bigStep;
    std::vector<unsigned char> trailer;
};

TEST_F(GameMenuTest, EveryRequestEndsWithTheTutorialTrailer) {
    // Big step 21 has a next row that saves progress, 22 one that does not, 23 none at all.
    ASSERT_TRUE(testenv::AddTableRows(
        CGameTable::s_gameTable.m_NewUserGuide,
        "ID,Details,GuideUI,GuideLevel,GuideLanguage,IsPenetrate,TargetType,IsSend,Panel\n"
        "2200,Menu/A,PARTY,1,Key,1,1,1,0\n"
        "2300,Menu/B,PARTY,1,Key,1,1,0,0\n"));
    const TrailerCase cases[] = {
        {"tutorial off", 0, {0}},
        {"next row saves progress", 21, {1, 22}},
        {"next row does not save", 22, {0}},
        {"no next big step", 23, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuideManager::Instance()->SetStep(c.bigStep);
        SocketPacket p;
        p.SetCommand(8);
        p << 7u;
        CCGameMenu::SendNextGuide(&p);
        std::vector<unsigned char> want = {0, 0, 0, 7};
        want.insert(want.end(), c.trailer.begin(), c.trailer.end());
        EXPECT_EQ(Bytes(p), want);
    }
}

TEST_F(GameMenuTest, FailedSendIsHeldForARetryWithItsTrailer) {
    // No server: the reconnect inside the send fails.
    MenuManger manager;
    RecordingMenu menu;
    menu.Init(&manager);
    GuideManager::Instance()->SetStep(0);
    SocketPacket* p = Request(15);
    *p << 1234u;
    EXPECT_EQ(menu.SendWithRepeat(p, &RecordingMenu::Repeat), ESendResult::kFailed);
    ASSERT_NE(manager.GetHeldPacket(), nullptr);
    EXPECT_EQ(manager.GetHeldPacket()->GetCommand(), 15);
    EXPECT_EQ(Bytes(*manager.GetHeldPacket()), (std::vector<unsigned char>{0, 0, 4, 210, 0}));
    EXPECT_FALSE(manager.IsConnectShown());
    EXPECT_FALSE(manager.IsAwaitingAnswer());
    EXPECT_FALSE(manager.HasSendCallFunc());  // nothing was sent, so nothing may be repeated
    // A failed request does not arm the guard: tapping again at once tries again.
    EXPECT_EQ(menu.SendPacket(Request(15), true), ESendResult::kFailed);
}

TEST_F(GameMenuTest, DroppedRepeatRegistersNoTimeOutAction) {
    testenv::DevServerProcess server;
    Connect(server);
    MenuManger manager;
    RecordingMenu menu;
    menu.Init(&manager);
    ASSERT_EQ(menu.SendWithRepeat(Request(4003), &RecordingMenu::Repeat), ESendResult::kSent);
    EXPECT_TRUE(manager.IsAwaitingAnswer());
    EXPECT_TRUE(manager.IsConnectShown());  // stays until the answer comes
    manager.SendCallFunc();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"Repeat"}));

    // The second tap is dropped and reported as such: the action it would register is not stored.
    EXPECT_EQ(menu.SendWithRefresh(Request(4003), 0xF0, "ADD_BAG"), ESendResult::kDropped);
    EXPECT_FALSE(manager.HasSendCallFunc());
    EXPECT_EQ(manager.GetRefreshTarget(), "PARTY");

    // A request that waits for nothing hides the connecting frame at once and leaves no clock.
    MenuManger quiet;
    RecordingMenu other;
    other.Init(&quiet);
    EXPECT_EQ(other.SendPacket(Request(4004), false), ESendResult::kSent);
    EXPECT_FALSE(quiet.IsConnectShown());
    EXPECT_FALSE(quiet.IsAwaitingAnswer());
    EXPECT_TRUE(ServerSaw(server, 4004, 1));
}

TEST_F(GameMenuTest, RefreshRecoveryAsksForTheMaskedSections) {
    testenv::DevServerProcess server;
    Connect(server);
    MenuManger manager;
    RecordingMenu menu;
    menu.Init(&manager);
    ASSERT_EQ(menu.SendWithRefresh(Request(4005), 0xF0, "ADD_BAG"), ESendResult::kSent);
    EXPECT_EQ(manager.GetRefreshMask(), 0xF0u);
    EXPECT_EQ(manager.GetRefreshTarget(), "ADD_BAG");
    ASSERT_TRUE(manager.HasSendCallFunc());
    manager.SendCallFunc();  // the time-out box's OK: command 18 goes out and registers itself again
    EXPECT_TRUE(manager.HasSendCallFunc());
    EXPECT_TRUE(manager.IsAwaitingAnswer());
}

TEST_F(GameMenuTest, TimeOutActionOfADeletedMenuIsNeverRun) {
    testenv::DevServerProcess server;
    Connect(server);
    MenuManger manager;
    auto* menu = new RecordingMenu();
    menu->Init(&manager);
    ASSERT_EQ(menu->SendWithRepeat(Request(4006), &RecordingMenu::Repeat), ESendResult::kSent);
    menu->release();
    manager.SendCallFunc();  // must not touch the freed menu
    EXPECT_FALSE(manager.HasSendCallFunc());
}

TEST_F(GameMenuTest, DefaultEndedSwitchesToTheTargetMenu) {
    MenuManger manager;
    auto* party = new RecordingMenu("PARTY");
    auto* bag = new RecordingMenu("ADD_BAG");
    party->Init(&manager);
    bag->Init(&manager);
    manager.AddGameMenu("PARTY", party);
    manager.AddGameMenu("ADD_BAG", bag);
    manager.SetCurMenuId(manager.OnChangeMenu("", "PARTY"));
    party->passEndedToBase = true;
    party->OnEndedT(nullptr);  // no target: nothing changes
    EXPECT_EQ(manager.GetCurMenuId(), "PARTY");
    party->OnEnded(nullptr, "ADD_BAG");
    EXPECT_EQ(manager.GetCurMenuId(), "ADD_BAG");
    bag->passEndedToBase = true;
    bag->OnEnded(nullptr, "NOT_THERE");
    EXPECT_EQ(manager.GetCurMenuId(), "ADD_BAG");
    EXPECT_EQ(party->calls,
              (std::vector<std::string>{"OnMoveIn", "OnEnded:", "OnEnded:ADD_BAG", "OnMoveOut"}));
    EXPECT_EQ(bag->calls, (std::vector<std::string>{"OnMoveIn", "OnEnded:NOT_THERE"}));
}

}  // namespace
