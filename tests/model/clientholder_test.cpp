// The client model's game connection holder, against the local game server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "model/GameInfo.h"
#include "support/DevServerProcess.h"

namespace {

std::vector<int> g_seen;
void Seen(SocketPacket* p, void*) {
    g_seen.push_back(p->GetCommand());
}

TEST(GameInfoClients, ANewClientKeepsTheCallbackAndAddressOfTheDeletedOne) {
    engine::SetLogSink([](const std::string&) {});
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    GameInfo& info = GameInfo::s_gameInfo;
    int owner = 0;
    g_seen.clear();
    CCLogicClient* first = info.GetClient();
    EXPECT_EQ(info.GetClient(), first);
    first->SetCallBack(Seen, &owner);
    ASSERT_TRUE(first->Connect("127.0.0.1", server.port()));
    info.DeleteLogicClient();

    CCLogicClient* second = info.GetClient();
    EXPECT_EQ(second->GetCallBackFun(), &Seen);
    EXPECT_EQ(second->GetPara(), &owner);
    EXPECT_TRUE(second->GetIsCheck());
    auto* p = new SocketPacket();
    p->SetCommand(22);
    *p << std::string("1.1.15") << std::string("acc");
    // No account saved ("nil"): the reconnect inside the send sends the packet as it is.
    EXPECT_EQ(second->Send(p, true), CCSocketClient::kSendWritten);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (g_seen.empty() && std::chrono::steady_clock::now() < until) {
        second->RunRecvLogic();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(g_seen, (std::vector<int>{22}));
    info.DeleteLogicClient();

    // The resource client has its own slot and no check bytes.
    EXPECT_FALSE(info.GetClientRes()->GetIsCheck());
    info.DeleteLogicClientRes();
    engine::SetLogSink(nullptr);
}

}  // namespace
