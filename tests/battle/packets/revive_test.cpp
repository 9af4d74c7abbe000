// The battle's packets: the routing of pushes, the revive request (34) with its answer, its acknowledgement
// and its time-out, against the local server over loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/StateClearType5.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "battle/player/PlayerInfo.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "net/SocketPacket.h"
#include "support/DevServerProcess.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

// Waits (in real time, the server being another process) until the server's log holds `text` `count` times.
bool WaitForLog(const testenv::DevServerProcess& server, const std::string& text, int count = 1) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const std::string log = server.log();
        int seen = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++seen;
        if (seen >= count) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int Count(const std::string& log, const std::string& text) {
    int seen = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++seen;
    return seen;
}

SocketPacket* Packet(uint16_t command, std::initializer_list<unsigned int> bytes, bool withU32 = false,
                     unsigned int u32 = 0) {
    auto* p = new SocketPacket();
    p->SetCommand(command);
    for (unsigned int b : bytes) PutByte(*p, b);
    if (withU32) *p << u32;
    return p;
}

class ReviveTest : public BattleTest {
protected:
    void TearDown() override {
        GameInfo::s_gameInfo.GetClient()->UnConnect();
        BattleTest::TearDown();
    }
    // A battle connected to a server, the player at half HP.
    BattleManager* OpenConnected(const testenv::DevServerProcess& server,
                                 const std::string& stage = "s10001-1") {
        EXPECT_TRUE(GameInfo::s_gameInfo.GetClient()->Connect("127.0.0.1", server.port()));
        if (!H().Open(stage)) return nullptr;
        H().Step(2);
        BattleManager::s_pPlayerInfo->AppendHP(-BattleManager::s_pPlayerInfo->GetMaxHp() / 2);
        return H().Manager();
    }
    // Pumps the battle's frames until the revive is no longer awaited.
    bool StepUntilAnswered(BattleManager* m) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m->GetReliveWaiting() == 1 && std::chrono::steady_clock::now() < until) {
            H().Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return m->GetReliveWaiting() == 0;
    }
};

TEST_F(ReviveTest, AFreeReviveOverLoopbackRestoresThePlayerAndIsAcknowledged) {
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    BattleManager* m = OpenConnected(server);
    ASSERT_NE(m, nullptr);
    GameInfo::s_gameInfo.m_userInfo.m_nRevives = 3;

    m->SendRelivePack();
    m->SendRelivePack();  // a second quick tap: refused while the first is out
    EXPECT_EQ(m->GetReliveWaiting(), 1);
    EXPECT_TRUE(m->GetConnectFrame()->IsBlocking());  // the panel follows after 1.5 s
    ASSERT_TRUE(StepUntilAnswered(m));

    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    EXPECT_FLOAT_EQ(player->GetHp(), player->GetMaxHp());
    EXPECT_GT(player->GetInvincible(), static_cast<float>(CCAnimeEx::s_fps) * 3 - 5);
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_nRevives, 2);  // the server's count (it had 3)
    EXPECT_EQ(m->GetReliveCount(), 1);
    EXPECT_EQ(m->GetFirstReliveTick(), 0u);
    EXPECT_FALSE(m->GetConnectFrame()->IsShow());
    EXPECT_FALSE(m->GetConnectFrame()->IsBlocking());
    ASSERT_TRUE(WaitForLog(server, "revive acknowledged"));
    const std::string log = server.log();
    EXPECT_EQ(Count(log, "request 34, module 5003, 9 body bytes"), 1) << log;
    EXPECT_EQ(Count(log, "request 34, module 5003, 1 body bytes"), 1) << log;

    // Three seconds of battle time without damage.
    H().Step(3 * 60 - 10);
    EXPECT_GT(player->GetInvincible(), 0.0f);
    H().Step(15);
    EXPECT_LE(player->GetInvincible(), 0.0f);
}

TEST_F(ReviveTest, ThePaidReviveAndTheRefusalsFollowTheServer) {
    struct Case {
        const char* rule;  // the server's scripted status, or none
        int revives;       // the free revives the server's record holds
        int relives;       // the battle's revive count afterwards
        const char* warning;
    } cases[] = {
        {nullptr, 0, 1, ""},  // no free revive left: paid from the 320 units, 50 each
        {"34 status 2", 3, 0, "勾玉不足"},
        {"34 status 0", 3, 0, "操作失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule ? c.rule : "paid");
        testenv::DevServerProcess server(c.rule ? std::vector<std::string>{"--on", c.rule}
                                                : std::vector<std::string>{});
        ASSERT_TRUE(server.ok());
        BattleManager* m = OpenConnected(server);
        ASSERT_NE(m, nullptr);
        if (c.revives == 0) {
            // Use up the server's free revives first (it starts with 3).
            for (int i = 0; i < 3; ++i) {
                m->SendRelivePack();
                ASSERT_TRUE(StepUntilAnswered(m));
            }
            ASSERT_EQ(GameInfo::s_gameInfo.m_userInfo.m_nRevives, 0);
        }
        const int before = m->GetReliveCount();
        GameInfo::s_gameInfo.m_userInfo.m_dPremium = 1;  // replaced by the server's balance when paid
        m->SendRelivePack();
        ASSERT_TRUE(StepUntilAnswered(m));
        EXPECT_EQ(m->GetReliveCount() - before, c.relives);
        EXPECT_FALSE(m->GetConnectFrame()->IsShow());
        EXPECT_FALSE(m->GetConnectFrame()->IsBlocking());
        EXPECT_EQ(m->GetFirstReliveTick(), 0u);
        if (c.relives == 1) {
            EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_dPremium, 270.0);
            EXPECT_FALSE(m->GetWarnPanel()->IsShow());
        } else {
            EXPECT_TRUE(m->GetWarnPanel()->IsShow());
            EXPECT_EQ(m->GetWarnPanel()->GetInfo(), c.warning);
            EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_dPremium, 1.0);
            EXPECT_LT(BattleManager::s_pPlayerInfo->GetHp(), BattleManager::s_pPlayerInfo->GetMaxHp());
        }
        GameInfo::s_gameInfo.GetClient()->UnConnect();
    }
}

TEST_F(ReviveTest, ATimeOutWarnsAndTheRepeatCarriesTheFirstTime) {
    testenv::DevServerProcess server({"--dump-requests", "--on", "34 drop once"});
    ASSERT_TRUE(server.ok());
    BattleManager* m = OpenConnected(server);
    ASSERT_NE(m, nullptr);
    m->SendRelivePack();
    const uint64_t first = m->GetFirstReliveTick();
    ASSERT_NE(first, 0u);
    char body[32];
    std::snprintf(body, sizeof body, "body 01%016llx", static_cast<unsigned long long>(first));
    ASSERT_TRUE(WaitForLog(server, body)) << server.log();
    H().Step(29 * 60);
    EXPECT_EQ(m->GetReliveWaiting(), 1);
    EXPECT_FALSE(m->GetWarnPanel()->IsShow());
    H().Step(61);
    EXPECT_EQ(m->GetReliveWaiting(), 0);
    EXPECT_FALSE(m->GetConnectFrame()->IsShow());
    EXPECT_FALSE(m->GetConnectFrame()->IsBlocking());
    ASSERT_TRUE(m->GetWarnPanel()->IsShow());
    EXPECT_EQ(m->GetWarnPanel()->GetInfo(), "通信失败，请重试!");
    EXPECT_FALSE(GameInfo::s_gameInfo.GetClient()->IsConnected());
    EXPECT_EQ(m->GetFirstReliveTick(), first);

    // The repeat reconnects, carries the first time and is granted.
    m->GetWarnPanel()->OnHide();
    m->SendRelivePack();
    ASSERT_TRUE(StepUntilAnswered(m));
    EXPECT_EQ(m->GetReliveCount(), 1);
    EXPECT_TRUE(WaitForLog(server, body, 2)) << server.log();
    EXPECT_TRUE(WaitForLog(server, "first attempt at tick " + std::to_string(first))) << server.log();
}

TEST_F(ReviveTest, ARequestThatCannotLeaveWarnsAtOnce) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    BattleManager* m = H().Manager();
    GameInfo::s_gameInfo.GetClient()->UnConnect();
    m->SendRelivePack();
    EXPECT_EQ(m->GetReliveWaiting(), 0);
    EXPECT_FALSE(m->GetConnectFrame()->IsShow());
    EXPECT_FALSE(m->GetConnectFrame()->IsBlocking());
    ASSERT_TRUE(m->GetWarnPanel()->IsShow());
    EXPECT_EQ(m->GetWarnPanel()->GetInfo(), "通信失败，请重试!");
}

// Answers fed to the battle's packet callback directly, while a request is out (the server drops it).
TEST_F(ReviveTest, AnswersAreReadByTheirKindAndOnlyWhileOneIsAwaited) {
    testenv::DevServerProcess server({"--on", "34 drop"});
    ASSERT_TRUE(server.ok());
    BattleManager* m = OpenConnected(server);
    ASSERT_NE(m, nullptr);
    GameInfo& model = GameInfo::s_gameInfo;

    // Not awaited: nothing changes.
    model.m_userInfo.m_nRevives = 5;
    SocketPacket* stray = Packet(34, {1, 1, 9});
    BattleManager::RunRecvLogic(stray, m);
    delete stray;
    EXPECT_EQ(model.m_userInfo.m_nRevives, 5);
    EXPECT_EQ(m->GetReliveCount(), 0);

    // Paid: the balance is kept exactly, even above what a float holds.
    m->SendRelivePack();
    SocketPacket* paid = Packet(34, {1, 0}, true, 16777217u);
    BattleManager::RunRecvLogic(paid, m);
    delete paid;
    EXPECT_EQ(model.m_userInfo.m_dPremium, 16777217.0);
    EXPECT_EQ(m->GetReliveCount(), 1);

    // Free: the revives left.
    m->SendRelivePack();
    SocketPacket* free = Packet(34, {1, 1, 2});
    BattleManager::RunRecvLogic(free, m);
    delete free;
    EXPECT_EQ(model.m_userInfo.m_nRevives, 2);
    EXPECT_EQ(m->GetReliveCount(), 2);

    // A short body reads as status 0: failed.
    m->SendRelivePack();
    SocketPacket* empty = Packet(34, {});
    BattleManager::RunRecvLogic(empty, m);
    delete empty;
    EXPECT_EQ(m->GetReliveCount(), 2);
    EXPECT_EQ(m->GetReliveWaiting(), 0);
    EXPECT_EQ(m->GetWarnPanel()->GetInfo(), "操作失败");

    // A paid revive without its balance fails the same way: nobody is revived, the balance stays.
    m->SendRelivePack();
    SocketPacket* cut = Packet(34, {1, 0, 7});
    BattleManager::RunRecvLogic(cut, m);
    delete cut;
    EXPECT_EQ(m->GetReliveCount(), 2);
    EXPECT_EQ(m->GetReliveWaiting(), 0);
    EXPECT_EQ(model.m_userInfo.m_dPremium, 16777217.0);
    EXPECT_EQ(m->GetWarnPanel()->GetInfo(), "操作失败");

    // The premium push is kept exactly too; other commands change nothing.
    SocketPacket* push = Packet(72, {}, true, 4294967295u);
    BattleManager::RunRecvLogic(push, m);
    delete push;
    EXPECT_EQ(model.m_userInfo.m_dPremium, 4294967295.0);
    SocketPacket* other = Packet(99, {1, 1, 7});
    BattleManager::RunRecvLogic(other, m);
    delete other;
    EXPECT_EQ(model.m_userInfo.m_nRevives, 2);
}

// Rule 1 with a match limit: a granted revive restarts the match count from 0.
TEST_F(ReviveTest, ARevivedRuleOneMatchLimitStartsCountingAgain) {
    ASSERT_TRUE(
        BattleHarness::AddStageRows("rv-match-1,BattleMap2,BattleMusic,0|5;30,1;1,6|6|5,,,1,2,0,2,0\n"));
    ASSERT_TRUE(H().AddStageWaves("rv-match-1", "rv-match-1.csv: no waves\n\n\n\n"));
    testenv::DevServerProcess server({"--on", "34 drop"});
    ASSERT_TRUE(server.ok());
    BattleManager* m = OpenConnected(server, "rv-match-1");
    ASSERT_NE(m, nullptr);
    EnemyManager* enemies = m->GetStageManager()->GetEnemyManager();
    ASSERT_NE(enemies->GetClearType5(), nullptr);
    enemies->GetClearType5()->SetTargetNum(12);
    m->SendRelivePack();
    SocketPacket* granted = Packet(34, {1, 1, 0});
    BattleManager::RunRecvLogic(granted, m);
    delete granted;
    EXPECT_EQ(enemies->GetClearType5()->GetTargetNum(), 0);
    EXPECT_EQ(m->GetDispelManager()->GetDispelCount(), 0);
}

}  // namespace
}  // namespace battletest
