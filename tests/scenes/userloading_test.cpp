// The user-loading scene: the login request (command 1), its answer states, its 30,000 ms clock, the
// new-version panel, and the road 200 ms after the record is loaded.
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "battle/hud/boxes/CCLoadFrame.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "engine/Log.h"
#include "model/GameInfo.h"
#include "model/PlatformController.h"
#include "net/SocketPacket.h"
#include "scenes/LoadUserInfoScene.h"
#include "scenes/LoginManager.h"
#include "support/SceneRoad.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {

using testenv::RoadClock;

// The platform account is in place before a scene starts, so the tests can go straight to the
// loading scene without passing through the login scene.
class UserLoadingTest : public testenv::SceneRoadTest {
protected:
    void SetUp() override {
        SceneRoadTest::SetUp();
        // The base SetUp calls PlatformController::destory(), so the account has to be put in
        // after it.
        PlatformController::getInstance()->m_strUid = "sample-account";
    }
    LoadUserInfoScene* S() const { return Layer<LoadUserInfoScene>(); }
    bool Loaded() {
        // S() is null while the running scene has no such layer, so each frame tests the pointer
        // before it reads the flag.
        return FrameUntil([this] { return S() && S()->IsLoaded(); });
    }
    int Logins() const {
        int n = 0;
        // Counts what reached the server, not what the client meant to send. StartServer makes a
        // new server with a new log, so the count begins at 0 again in each case that starts one.
        for (const auto& r : Requests()) n += r.command == LoadUserInfoScene::kCmdLogin;
        return n;
    }
};

TEST_F(UserLoadingTest, AnyStateButZeroLoadsTheRecordAndZeroAsksAgainFromTheErrorPanel) {
    struct Case {
        const char* rule;
        bool refusedFirst;
    };
    for (const Case c : {Case{"1 status 2", false}, Case{"1 status 0 once", true}}) {
        SCOPED_TRACE(c.rule);
        // The model is global and outlives a case. Without this the second case could pass on the
        // name and id that the first one left.
        GameInfo::s_gameInfo.m_userInfo.m_strUserName.clear();
        GameInfo::s_gameInfo.m_gameConfig.ResetConfig();
        ASSERT_TRUE(StartServer({"--on", c.rule}));
        ASSERT_TRUE(ConnectClient());
        std::vector<std::string> log;  // the log as it is written, without the debug trace
        engine::SetLogSink([&log](const std::string& line) { log.push_back(line); });
        Start(LoadUserInfoScene::scene());
        // The rule refuses one request only. The button therefore sends a second login, which is
        // answered normally, and the count below is 2 instead of 1.
        if (c.refusedFirst) {
            ASSERT_TRUE(FrameUntil([this] { return S()->GetErrorPanel()->IsShow(); }));
            EXPECT_FALSE(S()->IsLoaded());
            S()->GetErrorPanel()->GetOkButton()->OnEnded();
            EXPECT_FALSE(S()->GetErrorPanel()->IsShow());
        }
        ASSERT_TRUE(Loaded());
        EXPECT_EQ(Logins(), c.refusedFirst ? 2 : 1);
        EXPECT_TRUE(S()->GetLoadFrame()->IsShow());
        EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_strUserName, "Sample Player");
        EXPECT_EQ(GameInfo::s_gameInfo.m_strPlatformAccount, "sample-account");
        EXPECT_EQ(GameInfo::s_gameInfo.m_gameConfig.GetValue("id"), "sample-account");
        // The request carries the account: neither the log nor the debug trace shows it.
        engine::SetLogSink(nullptr);
        for (const std::string& line : log) EXPECT_EQ(line.find("sample-account"), std::string::npos) << line;
        // The next case starts another server on a port of its own, so the client of this one goes
        // before ConnectClient runs again.
        GameInfo::s_gameInfo.DeleteLogicClient();
    }
}

TEST_F(UserLoadingTest, TheRoad200MsAfterTheRecordFollowsTheSelectorAndTheFirstBattleFlag) {
    struct Case {
        int8_t selector;
        bool firstBattle;
        const char* scene;
    };
    const Case cases[] = {
        {0, false, "MenuScene"}, {1, false, "MenuScene"}, {2, false, "BattleSence"},
        {3, false, "CTipScene"}, {9, false, "MenuScene"},  // an unknown selector: the main menu
        {2, true, "CTipScene"},  // the first battle comes first, whatever the selector
    };
    // The server holds each answer until the clock is held, so the answer's frame is known.
    ASSERT_TRUE(StartServer({"--on", "1 hold"}));
    ASSERT_TRUE(ConnectClient());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selector) + (c.firstBattle ? " first battle" : ""));
        GameInfo::s_gameInfo.m_strBattleStageId = "s10001-1";
        // A marker that must be gone at the end: s_stageID has to be written on every road,
        // including those that lead to MenuScene.
        BattleManager::s_stageID = "stale";
        Start(LoadUserInfoScene::scene());
        // The order fixes the moment of loading. The request is out, the clock is stopped at some
        // tick T, and only then is the answer let go, so the record is loaded at exactly T however
        // long the socket takes.
        ASSERT_TRUE(S() && S()->IsAwaiting());
        RoadClock::Hold();  // the request is out: nothing waits on the clock until the next scene
        ASSERT_TRUE(m_server->Release());
        ASSERT_TRUE(Loaded());
        // The clock still stands at T, so the road cannot be taken before both values are set,
        // however many frames the loading took.
        LoginManager::s_cChangeScene = c.selector;
        GameInfo::s_gameInfo.m_userInfo.m_bLoginFlag = c.firstBattle;
        // At T + 200 the loading scene must still be running. The next skip makes it T + 201, and
        // one frame is then enough to change the scene.
        RoadClock::Skip(200);
        Frame();
        EXPECT_EQ(SceneName(), "LoadUserInfoScene");
        RoadClock::Skip(1);
        RoadClock::Release();
        Frame();
        EXPECT_EQ(SceneName(), c.scene);
        EXPECT_NE(BattleManager::s_stageID, "stale");
        // The flag is used up by the road: it must be false afterwards even in the case that set
        // it to true.
        EXPECT_FALSE(GameInfo::s_gameInfo.m_userInfo.m_bLoginFlag);
    }
}

TEST_F(UserLoadingTest, OnlyAMissingPacketEndsInTheErrorPanelAfter30000Ms) {
    struct Case {
        std::vector<std::string> rules;
        bool errorShown;
    };
    // A packet other than the answer stops the clock; without any, the connection is closed at 30,000 ms.
    const Case cases[] = {{{"--on", "1 drop once", "--on", "1 push 59 once"}, false},
                          {{"--on", "1 drop once"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorShown ? "nothing arrives" : "another packet arrives");
        ASSERT_TRUE(StartServer(c.rules));
        ASSERT_TRUE(ConnectClient());
        Start(LoadUserInfoScene::scene());
        // The pushed packet has to be in before the skips. Otherwise the clock would still be
        // running and this case would end like the other.
        if (!c.errorShown) {
            ASSERT_TRUE(FrameUntil([this] { return !S()->IsAwaiting(); }));
        }
        // The clock is not held here, so real time adds to the skips. 29,000 leaves about a second
        // of room for the frames before 30,000, and the 1,001 that follow bring the sum to at
        // least 30,001.
        RoadClock::Skip(29000);
        Frame();
        EXPECT_FALSE(S()->GetErrorPanel()->IsShow());
        RoadClock::Skip(1001);
        Frame();
        EXPECT_EQ(S()->GetErrorPanel()->IsShow(), c.errorShown);
        EXPECT_EQ(GameInfo::s_gameInfo.GetClient()->IsConnected(), !c.errorShown);
        EXPECT_FALSE(S()->IsLoaded());
        // The drop rule was spent on the first login, so the second one is answered.
        if (c.errorShown) {
            // Its button asks again (the client connects again) and the answer comes.
            S()->GetErrorPanel()->GetOkButton()->OnEnded();
            ASSERT_TRUE(Loaded());
        }
        GameInfo::s_gameInfo.DeleteLogicClient();
    }
}

// The login answer is dropped, so the pushed packet alone brings up the panel. Showing it must not
// end the game; pressing its button asks for exit code 0, which the fixture records instead of
// ending the test process.
TEST_F(UserLoadingTest, ANewVersionEndsTheGameFromItsPanel) {
    ASSERT_TRUE(StartServer({"--on", "1 drop once", "--on", "1 push 27 once"}));
    ASSERT_TRUE(ConnectClient());
    Start(LoadUserInfoScene::scene());
    ASSERT_TRUE(FrameUntil([this] { return S()->GetNewVersionPanel()->IsShow(); }));
    EXPECT_TRUE(m_exitCodes.empty());
    S()->GetNewVersionPanel()->GetOkButton()->OnEnded();
    EXPECT_EQ(m_exitCodes, std::vector<int>{0});
}

TEST_F(UserLoadingTest, ALoginAnswerCutShortIsNotALogin) {
    ASSERT_TRUE(StartServer({"--on", "1 drop once"}));
    ASSERT_TRUE(ConnectClient());
    Start(LoadUserInfoScene::scene());
    // The server drops its own answer, so the scene is still waiting when the test hands in a
    // packet made by hand.
    ASSERT_TRUE(FrameUntil([this] { return S()->IsAwaiting(); }));
    SocketPacket cut(0);
    cut.SetCommand(LoadUserInfoScene::kCmdLogin);
    // The string in this body is cut: its length says 9, but only the two bytes 'S' and 'a'
    // follow.
    const unsigned char body[] = {1, 0, 0, 0, 9, 'S', 'a'};
    cut.append(body, sizeof body);
    // Goes straight to the receive logic, without the socket. The scene must treat the short
    // packet as a failed login, and its button must still lead to a good one.
    LoadUserInfoScene::RunRecvLogic(&cut, S());
    EXPECT_FALSE(S()->IsLoaded());
    EXPECT_TRUE(S()->GetErrorPanel()->IsShow());
    S()->GetErrorPanel()->GetOkButton()->OnEnded();
    ASSERT_TRUE(Loaded());
}

}  // namespace
