// The client against the local game server over loopback: account check, login, pushes and a refresh.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "support/DevServerProcess.h"
#include "support/TestEnv.h"

namespace {

struct Inbox {
    std::vector<uint16_t> commands;
    uint8_t accountState = 255;
    bool loggedIn = false;
};

// What a scene's packet callback does with the answers this test asks for.
void OnPacket(SocketPacket* p, void* para) {
    auto* inbox = static_cast<Inbox*>(para);
    GameInfo& info = GameInfo::s_gameInfo;
    inbox->commands.push_back(p->GetCommand());
    switch (p->GetCommand()) {
        case 22:
            *p >> inbox->accountState;
            break;
        case 1: {
            unsigned char state = 0;
            *p >> state;
            if (state) info.LoadUserInfo(p);
            inbox->loggedIn = state != 0;
            break;
        }
        case 18:
            info.UpdateUserInfo(p);
            break;
        case 54:
            info.RecvAddBagGeneral(p);
            break;
        case 72:
            info.RecvUpdateRmb(p);
            break;
        case 78:
            info.RecvUpdateMissionInfo(p);
            break;
        default:
            break;
    }
}

class LoginEndToEnd : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SetLogSink([](const std::string&) {});
        ASSERT_TRUE(CGameTable::s_gameTable.LoadLanguageLocalTable());
        ASSERT_TRUE(CGameTable::s_gameTable.LoadFile());
        // The settings of this test's own folder: no account kept from an earlier test, so that the first
        // send does not wait for a re-login.
        GameInfo::s_gameInfo.m_gameConfig.Init();
        GameInfo::s_gameInfo.m_gameConfig.InitConfig();
    }
    void TearDown() override {
        GameInfo::s_gameInfo.DeleteLogicClient();
        engine::SetLogSink(nullptr);
        EngineTest::TearDown();
    }
    bool PumpUntil(CCLogicClient* client, const Inbox& inbox, size_t count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (inbox.commands.size() < count && std::chrono::steady_clock::now() < until) {
            client->RunRecvLogic();  // one packet per frame
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return inbox.commands.size() >= count;
    }
};

SocketPacket* Request(uint16_t command) {
    auto* p = new SocketPacket();
    p->SetCommand(command);
    return p;
}

TEST_F(LoginEndToEnd, AccountCheckLoginPushesAndRefresh) {
    testenv::DevServerProcess server(
        {"--on", "18 push 54 once", "--on", "18 push 72 once", "--on", "18 push 78 once"});
    ASSERT_TRUE(server.ok());
    GameInfo& info = GameInfo::s_gameInfo;
    Inbox inbox;
    CCLogicClient* client = info.GetClient();
    client->SetCallBack(OnPacket, &inbox);
    ASSERT_TRUE(client->Connect("127.0.0.1", server.port()));

    SocketPacket* check = Request(22);
    *check << std::string(GameInfo::kProtocolVersion) << std::string("sample-account");
    ASSERT_EQ(client->Send(check, true), CCSocketClient::kSendWritten);  // waits out the connect
    ASSERT_TRUE(PumpUntil(client, inbox, 1));
    EXPECT_EQ(inbox.accountState, 1);

    SocketPacket* login = Request(1);
    *login << std::string(GameInfo::kProtocolVersion) << std::string("sample-account");
    for (int i = 0; i < 6; ++i) *login << std::string("nil");
    ASSERT_EQ(client->Send(login, true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(PumpUntil(client, inbox, 2));
    ASSERT_TRUE(inbox.loggedIn);

    SGameUserInfo& u = info.m_userInfo;
    EXPECT_EQ(u.m_strUserName, "Sample Player");
    EXPECT_EQ(u.m_dMoney, 20000003.0);  // exact beyond 2^24
    EXPECT_EQ(u.m_dPremium, 320.0);
    EXPECT_EQ(u.m_nPowerMax, 62);  // level 12's row
    ASSERT_EQ(u.m_vecBag.size(), 5u);
    EXPECT_EQ(u.m_vecBag[0]->m_pGeneral->m_strName, "Arden");
    EXPECT_EQ(u.m_vecBag[3]->m_pGeneral->m_nType, 2);
    EXPECT_EQ(u.m_pTeamGeneral[2]->m_nBagId, 3);
    EXPECT_EQ(u.GetBagGeneralInfo(2)->m_pGeneral->m_byPartner, 1);
    EXPECT_EQ(u.m_vecStore.size(), 2u);
    EXPECT_EQ(u.m_mapInfo.m_vecSmall.size(), 2u);
    EXPECT_EQ(u.m_mapInfo.m_vecBig.size(), 1u);
    ASSERT_EQ(u.m_vecEventStage.size(), 2u);  // the event chapter's and the first campaign chapter's
    ASSERT_NE(u.GetEventStageDef("StageBig1"), nullptr);
    EXPECT_EQ(u.GetEventStageDef("StageBig1")->m_strChapterId, "StageBig1");
    EXPECT_EQ(u.m_monthInfo.m_vecMonth.size(), 1u);
    EXPECT_EQ(u.m_levelInfo.m_vecLevel.size(), 1u);
    EXPECT_EQ(u.m_otherInfo.m_vecOther.size(), 1u);
    EXPECT_EQ(u.m_mailInfo.m_vecMail.size(), 1u);
    EXPECT_EQ(u.m_vecMission.size(), 1u);
    ASSERT_FALSE(u.m_vecFragment.empty());
    EXPECT_EQ(u.m_vecFragment[0]->m_usCount, 12);
    EXPECT_EQ(info.m_nPremiumFreeSeconds, 1800);

    // A refresh of everything: soldiers, friends and requests arrive, and the pushes behind it change the
    // record; the next refresh shows the server's changed state.
    SocketPacket* refresh = Request(18);
    *refresh << 0x0F0FFFFFu;
    ASSERT_EQ(client->Send(refresh, true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(PumpUntil(client, inbox, 6));
    EXPECT_EQ(inbox.commands, (std::vector<uint16_t>{22, 1, 18, 54, 72, 78}));
    EXPECT_EQ(u.m_vecFriend.size(), 2u);
    EXPECT_EQ(u.m_vecUseFriend, (std::vector<unsigned int>{501}));
    EXPECT_EQ(u.m_vecRequest.size(), 1u);
    ASSERT_EQ(u.m_vecSoldier.size(), 1u);
    EXPECT_EQ(u.m_vecSoldier[0]->m_nLevel, 2);
    EXPECT_EQ(u.m_vecBag.size(), 6u);
    EXPECT_EQ(u.m_dPremium, 330.0);
    EXPECT_EQ(u.m_vecMission.size(), 2u);

    SocketPacket* again = Request(18);
    *again << GameInfo::kMaskBag;
    ASSERT_EQ(client->Send(again, true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(PumpUntil(client, inbox, 7));
    EXPECT_EQ(u.m_vecBag.size(), 6u);  // the pushed general is in the server's bag too
    EXPECT_EQ(u.m_pTeamGeneral[0], u.GetBagGeneralInfo(1)->m_pGeneral);
}

}  // namespace
