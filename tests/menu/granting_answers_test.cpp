// The answers that give the player something count once, and only as the answer to the request this client
// sent and still awaits: an unasked one, a repeat of one already applied and one after the time-out reach no
// menu and change no record; every other packet still reaches the menus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ManagerTest.h"
#include "menu/StageAnswerBytes.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"

namespace {

using menutest::ManagerTest;
using menutest::ProbeMenu;

class GrantingAnswerTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        Build();
        m_probe = new ProbeMenu();
        m_probe->Init(m_manager.get());
        m_manager->AddGameMenu("AAA_PROBE", m_probe);
        ConnectSilent();
    }
    void Request(uint16_t command) { Await(command); }
    void Deliver(uint16_t command, const std::vector<unsigned char>& body) {
        SocketPacket p;
        p.SetCommand(command);
        p.append(body.data(), static_cast<unsigned>(body.size()));
        m_manager->UpdateRecvPacket(&p);
    }
    void TimeOut() {
        AdvanceTick(static_cast<uint32_t>(MenuManger::kAnswerWaitMs) + 1000);
        m_manager->OnTimeOut();
        ASSERT_FALSE(m_manager->IsAwaitingAnswer());
    }

    ProbeMenu* m_probe = nullptr;
};

TEST_F(GrantingAnswerTest, OnlyTheAwaitedAnswerReachesTheMenusAndOnlyOnce) {
    const struct {
        const char* family;
        uint16_t command;
    } cases[] = {
        {"battle clear", 7},
        {"sweep", 68},
        {"normal draw", 11},
        {"premium draw", 12},
        {"duel-point draw", 43},
        {"power bought", 13},
        {"bag places bought", 14},
        {"friend places bought", 26},
        {"premium currency ordered", 23},
        {"premium currency confirmed", 24},
        {"gold bought", 28},
        {"VIP ordered", 38},
        {"VIP confirmed", 39},
        {"offer bought", 47},
        {"power food", 63},
        {"treasure keys bought", 77},
        {"secret shop purchase", 66},
        {"secret shop refresh", 67},
        {"event reward", 33},
        {"daily reward", 35},
        {"level reward", 36},
        {"chapter stars", 58},
        {"daily task", 74},
        {"treasure box", 75},
        {"synthesis", 32},
        {"fragment synthesis", 45},
        {"fragment synthesis finished", 55},
        {"rebirth", 41},
        {"strengthening", 15},
        {"practice", 62},
        {"smelting", 61},
        {"selling", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        m_probe->firstBytes.clear();
        // The first body byte tells the deliveries apart.
        Deliver(c.command, {1});  // nobody asked
        Request(c.command);
        Deliver(c.command, {2});  // the answer
        Deliver(c.command, {3});  // the same again
        Request(c.command);
        TimeOut();
        Deliver(c.command, {4});  // after the wait ended
        EXPECT_EQ(m_probe->firstBytes, std::vector<uint8_t>{2});
    }
    // Pushes and answers that give nothing still reach the menus unasked.
    m_probe->firstBytes.clear();
    Deliver(60, {5});
    Deliver(4200, {6});
    EXPECT_EQ(m_probe->firstBytes, (std::vector<uint8_t>{5, 6}));
}

TEST_F(GrantingAnswerTest, ABattleClearAnswerPaysOutOnceForTheClearThatWasSent) {
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    GameInfo::s_gameInfo.m_strSelStage = "StageSmall1";
    u.m_dMoney = 1000;
    u.m_nExp = 0;
    const size_t bag = u.m_vecBag.size();
    const std::vector<unsigned char> answer = menutest::Bytes(menutest::ClearAnswer(0, 1, 10, 1, 250, 1, 1));
    for (int i = 0; i < 3; ++i) Deliver(CCBattleClearMenu::kCmdBattleClear, answer);  // no clear was sent
    EXPECT_EQ(u.m_dMoney, 1000);
    EXPECT_EQ(u.m_vecBag.size(), bag);

    Request(CCBattleClearMenu::kCmdBattleClear);
    for (int i = 0; i < 3; ++i) Deliver(CCBattleClearMenu::kCmdBattleClear, answer);
    EXPECT_EQ(u.m_dMoney, 1250);
    EXPECT_EQ(u.m_vecBag.size(), bag + 1);
}

}  // namespace
