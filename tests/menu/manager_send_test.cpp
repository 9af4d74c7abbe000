// The road of a request through the menu manager, against the local server: the send-failed box with the
// held copy and its retry, the 30 s answer clock and the time-out box, the action the box's OK runs, and the
// user-information refresh with its target menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ManagerTest.h"
#include "menu/buttons/CCMenuMainButton.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/boxes/CCSendFailPopup.h"
#include "menu/boxes/CCSendTimeOutPopup.h"
#include "menu/guide/GuideManager.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"

namespace {

using menutest::ManagerTest;
using menutest::ProbeMenu;

// The moves among a menu's calls.
std::vector<std::string> Moves(const std::vector<std::string>& calls) {
    std::vector<std::string> moves;
    for (const std::string& c : calls)
        if (c == "OnMoveIn" || c == "OnMoveOut") moves.push_back(c);
    return moves;
}

std::vector<unsigned char> Bytes(const SocketPacket& p) {
    return std::vector<unsigned char>(p.contents(), p.contents() + p.size());
}

TEST_F(ManagerTest, FailedSendIsHeldAndRetrySendsTheSameBytesOnceTheServerIsBack) {
    MenuManger& m = Build();
    ProbeMenu menu("PROBE");
    menu.Init(&m);
    uint16_t port = 0;
    {
        testenv::DevServerProcess first;
        Connect(first);
        port = first.port();
        ASSERT_EQ(menu.SendPacket(Packet(4101), false), ESendResult::kSent);
        ASSERT_TRUE(ServerSaw(first, "no handler for 4101"));
    }  // the server goes away: the connection is lost
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (GameInfo::s_gameInfo.GetClient()->GetConnectState() != CCSocketClient::kStateLost &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(GameInfo::s_gameInfo.GetClient()->GetConnectState(), CCSocketClient::kStateLost);

    // The reconnect inside the send fails: the box shows, the connecting frame hides, the copy is held.
    EXPECT_EQ(menu.SendWithRepeat(Packet(4103), &ProbeMenu::Repeat), ESendResult::kFailed);
    ASSERT_NE(m.GetHeldPacket(), nullptr);
    EXPECT_EQ(m.GetHeldPacket()->GetCommand(), 4103);
    EXPECT_TRUE(m.GetSendFailPopup()->IsShown());
    EXPECT_FALSE(m.IsConnectShown());
    EXPECT_FALSE(m.IsAwaitingAnswer());
    EXPECT_FALSE(m.HasSendCallFunc());  // nothing was sent, so nothing may be repeated

    // A newer failure replaces the held copy; the copy carries the tutorial trailer of its send.
    GuideManager::Instance()->SetStep(21);  // a tutorial under way: a two-byte trailer
    SocketPacket* p = Packet(4102);
    *p << 77u;
    EXPECT_EQ(menu.SendWithRepeat(p, &ProbeMenu::Repeat), ESendResult::kFailed);
    ASSERT_NE(m.GetHeldPacket(), nullptr);
    EXPECT_EQ(m.GetHeldPacket()->GetCommand(), 4102);
    const std::vector<unsigned char> held = Bytes(*m.GetHeldPacket());
    ASSERT_EQ(held.size(), 6u);  // the body, then the trailer's flag and step
    EXPECT_EQ(held[3], 77);
    EXPECT_EQ(held[4], 1);
    GuideManager::Instance()->SetStep(0);

    // Retry while the server is still away keeps a fresh copy of the same bytes.
    m.GetSendFailPopup()->OnEnded(m.GetSendFailPopup()->GetRetryButton());
    ASSERT_NE(m.GetHeldPacket(), nullptr);
    EXPECT_EQ(Bytes(*m.GetHeldPacket()), held);
    EXPECT_FALSE(m.IsConnectShown());

    // With the server back on the same port, Retry sends the held bytes unchanged and waits for an answer.
    testenv::DevServerProcess second({"--port", std::to_string(port)});
    ASSERT_TRUE(second.ok());
    m.GetSendFailPopup()->OnEnded(m.GetSendFailPopup()->GetRetryButton());
    EXPECT_EQ(m.GetHeldPacket(), nullptr);
    EXPECT_FALSE(m.GetSendFailPopup()->IsShown());
    EXPECT_TRUE(m.IsAwaitingAnswer());
    EXPECT_TRUE(
        ServerSaw(second, "request 4102, module 5003, " + std::to_string(held.size()) + " body bytes"));
}

TEST_F(ManagerTest, AnswerAfter29SecondsShowsNothing) {
    testenv::DevServerProcess server;
    Connect(server);
    MenuManger& m = BuildShown();
    m.SendUpdateUserInfo(GameInfo::kMaskBase, "PARTY");
    ASSERT_TRUE(m.IsAwaitingAnswer());
    ASSERT_TRUE(m.IsConnectShown());
    // While the request is out the frame takes every touch: the bar's buttons do nothing.
    CCMenuMainButton* lottery = m.GetMainButton("LOTTERY");
    ASSERT_NE(lottery, nullptr);
    const std::string before = m.GetCurMenuId();
    auto press = [&] {
        Touch(0, lottery->GetRenderPositionX(), lottery->GetRenderPositionY());
        Touch(2, lottery->GetRenderPositionX(), lottery->GetRenderPositionY());
    };
    press();
    EXPECT_EQ(m.GetCurMenuId(), before);
    ASSERT_TRUE(WaitQueued(1));
    AdvanceTick(29000);
    m.FixedUpdate();  // the clock reads 29 s, then the answer is taken
    EXPECT_FALSE(m.IsAwaitingAnswer());
    EXPECT_FALSE(m.IsConnectShown());
    press();  // the frame is gone with the answer
    EXPECT_EQ(m.GetCurMenuId(), "LOTTERY");
    AdvanceTick(5000);
    m.FixedUpdate();
    EXPECT_FALSE(m.GetSendTimeOutPopup()->IsShown());
    EXPECT_TRUE(GameInfo::s_gameInfo.GetClient()->IsConnected());
}

TEST_F(ManagerTest, NoAnswerFor30SecondsShowsTheTimeOutBoxOnceAndDisconnects) {
    testenv::DevServerProcess server({"--on", "18 drop"});
    Connect(server);
    MenuManger& m = BuildShown();
    m.SendUpdateUserInfo(GameInfo::kMaskBag, "ADD_BAG");
    ASSERT_TRUE(ServerSaw(server, "dropping request 18"));
    AdvanceTick(29000);
    m.FixedUpdate();
    EXPECT_FALSE(m.GetSendTimeOutPopup()->IsShown());  // not yet: more than 30 s must pass
    AdvanceTick(1500);
    m.FixedUpdate();
    EXPECT_TRUE(m.GetSendTimeOutPopup()->IsShown());
    EXPECT_FALSE(m.IsAwaitingAnswer());
    EXPECT_FALSE(m.IsConnectShown());
    EXPECT_FALSE(GameInfo::s_gameInfo.GetClient()->IsConnected());
    m.GetSendTimeOutPopup()->OnMoveOut();
    AdvanceTick(60000);
    m.FixedUpdate();
    EXPECT_FALSE(m.GetSendTimeOutPopup()->IsShown());  // once

    // OK asks for the refresh again (the manager registered itself), reconnecting on the way.
    ASSERT_TRUE(m.HasSendCallFunc());
    m.GetSendTimeOutPopup()->OnEnded(m.GetSendTimeOutPopup()->GetOkPopupButton());
    EXPECT_TRUE(m.IsAwaitingAnswer());
    EXPECT_TRUE(ServerSaw(server, "dropping request 18", 2));
}

TEST_F(ManagerTest, RequestThatWaitsForNothingStartsNoClock) {
    testenv::DevServerProcess server;
    Connect(server);
    MenuManger& m = BuildShown();
    ProbeMenu menu("PROBE");
    menu.Init(&m);
    ASSERT_EQ(menu.SendPacket(Packet(4104), false), ESendResult::kSent);
    EXPECT_FALSE(m.IsAwaitingAnswer());
    EXPECT_FALSE(m.IsConnectShown());
    AdvanceTick(60000);
    m.FixedUpdate();
    EXPECT_FALSE(m.GetSendTimeOutPopup()->IsShown());
    EXPECT_TRUE(GameInfo::s_gameInfo.GetClient()->IsConnected());
}

TEST_F(ManagerTest, PushDuringTheWaitLeavesTheAnswerClockRunning) {
    // The request's answer never comes; a push arrives in between.
    testenv::DevServerProcess server({"--on", "4105 push 59", "--on", "4105 drop"});
    Connect(server);
    MenuManger& m = BuildShown();
    ProbeMenu menu("PROBE");
    menu.Init(&m);
    GameInfo::s_gameInfo.m_userInfo.m_mailInfo.m_bNew = 0;
    ASSERT_EQ(menu.SendWithRepeat(Packet(4105), &ProbeMenu::Repeat), ESendResult::kSent);
    ASSERT_TRUE(PumpUntil([] { return GameInfo::s_gameInfo.m_userInfo.m_mailInfo.m_bNew != 0; }));
    EXPECT_TRUE(m.IsAwaitingAnswer());
    EXPECT_TRUE(m.IsConnectShown());
    AdvanceTick(30001);
    m.FixedUpdate();
    EXPECT_TRUE(m.GetSendTimeOutPopup()->IsShown());
    // The box's OK repeats the action of the request that timed out.
    m.GetSendTimeOutPopup()->OnEnded(m.GetSendTimeOutPopup()->GetOkPopupButton());
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"Repeat"}));
    GameInfo::s_gameInfo.m_userInfo.m_mailInfo.m_bNew = 0;
}

TEST_F(ManagerTest, TimeOutActionNeverOutlivesItsRequest) {
    testenv::DevServerProcess server({"--on", "18 drop once"});
    Connect(server);
    MenuManger& m = BuildShown();
    ProbeMenu menu("PROBE");
    menu.Init(&m);

    // An answered request takes its action with it.
    ASSERT_EQ(menu.SendWithRepeat(Packet(22), &ProbeMenu::Repeat), ESendResult::kSent);
    ASSERT_TRUE(m.HasSendCallFunc());
    ASSERT_TRUE(PumpUntil([&] { return !m.IsAwaitingAnswer(); }));
    EXPECT_FALSE(m.HasSendCallFunc());

    // An awaited request that registers nothing leaves no earlier action behind.
    SetWallMs(1700000000000 + 10000);  // past the repeat guard
    ASSERT_EQ(menu.SendWithRepeat(Packet(22), &ProbeMenu::Repeat), ESendResult::kSent);
    m.SendPacket(Packet(18), true);  // the refresh that the server drops, with no action of its own
    EXPECT_FALSE(m.HasSendCallFunc());
    AdvanceTick(30001);
    ASSERT_TRUE(PumpUntil([&] { return m.GetSendTimeOutPopup()->IsShown(); }));
    // OK without an action goes back to the party menu; the stale repeat never runs.
    m.SetCurMenuId(m.OnChangeMenu(m.GetCurMenuId(), "GENERAL_CAMP"));
    m.GetSendTimeOutPopup()->OnEnded(m.GetSendTimeOutPopup()->GetOkPopupButton());
    EXPECT_EQ(std::count(menu.calls.begin(), menu.calls.end(), "Repeat"), 0);
    EXPECT_EQ(m.GetCurMenuId(), "PARTY");
}

TEST_F(ManagerTest, RefreshAnswerSwitchesToItsTarget) {
    testenv::DevServerProcess server;
    Connect(server);
    // A manager of two recording menus, so that their moves can be seen.
    m_manager = std::make_unique<MenuManger>();
    MenuManger& m = *m_manager;
    auto* party = new ProbeMenu("PARTY");
    auto* bag = new ProbeMenu("ADD_BAG");
    for (ProbeMenu* menu : {party, bag}) {
        menu->Init(&m);
        m.AddGameMenu(menu->GetMenuId(), menu);
    }
    GameInfo::s_gameInfo.GetClient()->SetCallBack(&MenuManger::RunRecvLogic, &m);
    m.InitShow();
    ASSERT_EQ(m.GetCurMenuId(), "PARTY");
    party->calls.clear();

    // A main-button target switches even when it is shown: the party menu moves out and in again.
    m.SendUpdateUserInfo(GameInfo::kMaskBase, "PARTY");
    ASSERT_TRUE(PumpUntil([&] { return !m.IsAwaitingAnswer(); }));
    EXPECT_EQ(Moves(party->calls), (std::vector<std::string>{"OnMoveOut", "OnMoveIn"}));
    EXPECT_EQ(m.GetCurMenuId(), "PARTY");
    EXPECT_EQ(m.GetRefreshTarget(), "PARTY");

    // Any other target: the current id follows the switch; afterwards the target is "PARTY" again.
    m.SendUpdateUserInfo(GameInfo::kMaskBag | GameInfo::kMaskBase, "ADD_BAG");
    EXPECT_EQ(m.GetRefreshTarget(), "ADD_BAG");
    ASSERT_TRUE(PumpUntil([&] { return !m.IsAwaitingAnswer(); }));
    EXPECT_EQ(m.GetCurMenuId(), "ADD_BAG");
    EXPECT_EQ(m.GetRefreshTarget(), "PARTY");
    EXPECT_TRUE(ServerSaw(server, "request 18", 2));
}

}  // namespace
