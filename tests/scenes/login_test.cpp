// The login scene against the local server: the server choice, the connect, the platform login on the host,
// the account check with its answers and failures, and the 1000 ms leave.
#include <gtest/gtest.h>

#include "battle/hud/frames/CCBattleEnterQuery.h"
#include "battle/hud/boxes/CCConnectQuery.h"
#include "battle/hud/boxes/CCConnectQueryButton.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CGameAreaTable.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "model/PlatformController.h"
#include "net/CCLogicClient.h"
#include "net/SocketPacket.h"
#include "scenes/ChooseAeroPopUp.h"
#include "scenes/LoginButton.h"
#include "scenes/LoginManager.h"
#include "scenes/LoginSence.h"
#include "support/SceneRoad.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {

using testenv::RoadClock;

// Plays the login road frame by frame against a local server and a fake platform host, from the
// tap on start to the next scene or the box that explains a failure. StartLogin brings up the
// server, the scene and the tap in that order; the tests then run frames until a static state of
// LoginManager changes, and move the clock with RoadClock where a time limit matters. Results are
// read from LoginManager's statics, GameInfo and PlatformController, which outlive a scene, so the
// loops over several logins drop the client between rounds. The area rules are tested without a
// scene.
class LoginTest : public testenv::SceneRoadTest {
protected:
    // Looks the layer up on each call instead of keeping a pointer, because a scene change would
    // leave a kept one dangling. It gives null when there is no login layer, so it must not be
    // followed once the road has left the scene.
    LoginManager* M() const {
        auto* sence = Layer<LoginSence>();
        return sence ? sence->GetManager() : nullptr;
    }
    int16_t CoverState() const { return M()->GetCover()->GetTouchState(); }
    // The login scene on the local server, with start pressed.
    void StartLogin(const std::vector<std::string>& serverArgs = {}) {
        // A failed ASSERT returns from this helper alone; the calling test runs on.
        ASSERT_TRUE(StartServer(serverArgs));
        Start(LoginSence::scene());
        ASSERT_NE(M(), nullptr);
        Tap(M()->GetStartButton());
    }
    // Stops at the point where the account check is out and its answer is not yet handled. False
    // means that the state was not reached before FrameUntil gave up.
    bool AwaitCheck() {
        return FrameUntil([] { return LoginManager::s_nRecvCreateUser == LoginManager::kAccountAwaiting; });
    }
    static CCGameConfig& Config() { return GameInfo::s_gameInfo.m_gameConfig; }
    // Expected texts come from the language table by key, so a reworded text does not break the
    // tests.
    static std::string Text(const char* key) { return CGameTable::s_gameTable.FindLanguage(key); }
};

// Covers the order of the areas and the choice among them. Rows with the highest NewServer value
// go first and ties keep the table's order: values 3, 3, 1 give 1, 2, 3, while 1, 3 gives 2, 1.
// The saved area wins over a newer one if it has an address; otherwise the first area in that
// order with an address is chosen.
TEST(ChooseAeroPopUpRules, NewAreasComeFirstAndTheSavedOneIsChosenWhenItHasAnAddress) {
    struct Case {
        const char* name;
        // IpList holds host;port entries split by "|". An entry without a host or a port, or with
        // port 0 or 70000, is no address, so "x|h;70000|h;7" still counts through its last entry,
        // while ";5|h;" gives none.
        const char* rows;  // CSV lines after the title row
        // "nil" stands for no saved area.
        const char* saved;
        const char* chosen;  // "" for none
        std::vector<std::string> order;
        // The highest NewServer value in the table, not an area's ID: the first case expects 3
        // although its IDs are 1 and 2. An empty table gives 0.
        int newest;
    };
    const Case cases[] = {
        {"the newest area without a saved one",
         "1,GameAreaName_1,1,h;1,1\n2,GameAreaName_2,3,h;2,2\n",
         "nil",
         "2",
         {"2", "1"},
         3},
        {"the saved area even when it is old",
         "1,GameAreaName_1,1,h;1,1\n2,GameAreaName_2,3,h;2,2\n",
         "1",
         "1",
         {"2", "1"},
         3},
        {"a saved area without an address gives way",
         "1,A,3,bad,1\n2,B,3,h;2,2\n3,C,1,h;3,3\n",
         "1",
         "2",
         {"1", "2", "3"},
         3},
        {"a new area without an address gives way to an old one",
         "1,A,3,h;0,1\n2,B,1,h;x|h;70000|h;7,2\n",
         "nil",
         "2",
         {"1", "2"},
         3},
        {"no area with an address", "1,A,2,;5|h;,1\n", "nil", "", {"1"}, 2},
        {"no areas", "", "nil", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameAreaTable table;
        std::string text = std::string("ID,Name,NewServer,IpList,ServerId\n") + c.rows;
        // Load is given table text in its encrypted form, so the plain rows are encrypted in place
        // first.
        QvoFileUtil::Encryption(text);
        ASSERT_TRUE(table.Load("GameArea.csv", &text));
        // The reset comes before the saved area is set, so nothing chosen in the previous case can
        // decide this one.
        LoginManager::ResetStatics();
        LoginManager::s_strArea = c.saved;
        std::vector<CGameAreaTable*> ordered;
        CGameAreaTable* chosen = ChooseAeroPopUp::SortAreas(table, ordered);
        // No choice is a null pointer, compared here as an empty ID.
        EXPECT_EQ(chosen ? chosen->m_strID.str() : std::string(), c.chosen);
        std::vector<std::string> ids;
        for (const CGameAreaTable* row : ordered) ids.push_back(row->m_strID);
        EXPECT_EQ(ids, c.order);
        EXPECT_EQ(ChooseAeroPopUp::s_iNewAreaID, c.newest);
    }
    LoginManager::ResetStatics();
}

TEST_F(LoginTest, TheChoiceBoxListsTheAreasAndAChosenAreaIsSavedWithItsAddress) {
    // No server is started: listing, choosing and saving an area happen before any connection.
    Start(LoginSence::scene());
    ASSERT_NE(M(), nullptr);
    ChooseAeroPopUp* box = M()->GetChooseAero();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsShow());
    // The sample's area 1 is the new one: chosen, first in the box, saved.
    EXPECT_EQ(LoginManager::s_strArea, "1");
    EXPECT_EQ(LoginManager::s_selectIP, "127.0.0.1");
    EXPECT_EQ(LoginManager::s_selectPort, "9000");
    EXPECT_EQ(Config().GetValue("area_id"), "1");
    ASSERT_EQ(box->GetButtons().size(), 2u);
    EXPECT_EQ(box->GetPanel()->GetChild("aero1"), box->GetButtons()[0]);

    Tap(M()->GetAeroButton());
    ASSERT_TRUE(box->IsShow());
    Tap(box->GetButtons()[1]);
    EXPECT_FALSE(box->IsShow());
    EXPECT_EQ(LoginManager::s_strArea, "2");
    EXPECT_EQ(LoginManager::s_strServerID, "2");
    EXPECT_EQ(LoginManager::s_selectPort, "9000");
    // Area 2 lists more than one host and either may be picked, so the test accepts both.
    EXPECT_TRUE(LoginManager::s_selectIP == "192.0.2.10" || LoginManager::s_selectIP == "192.0.2.11");
    EXPECT_EQ(Config().GetValue("area_id"), "2");
}

TEST_F(LoginTest, TheSceneLeavesForUserLoading1000MsAfterTheFrameOfTheAnswer) {
    StartLogin();
    ASSERT_TRUE(AwaitCheck());
    EXPECT_EQ(m_host.loginCalls, 1);
    RoadClock::Hold();  // the check is out: nothing waits on the clock until the next scene
    ASSERT_TRUE(FrameUntil([] { return LoginManager::s_nRecvCreateUser == LoginManager::kAccountAnswered; }));
    EXPECT_EQ(Layer<LoginSence>()->GetState(), LoginSence::kStateLeaving);
    EXPECT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneUserLoading);
    // The leave needs more than 1000 ms: at exactly 1000 the scene is still there, and one more
    // millisecond lets the next frame change it. The clock is held so that the time the frames
    // take cannot blur this border.
    RoadClock::Skip(1000);
    Frame();
    EXPECT_EQ(SceneName(), "LoginSence");
    RoadClock::Skip(1);
    RoadClock::Release();
    Frame();
    EXPECT_EQ(SceneName(), "LoadUserInfoScene");
}

TEST_F(LoginTest, TheSettingsOfAnotherSavedAccountAreResetAndTheRoadGoesOn) {
    struct Case {
        const char* savedId;
        // The setting starts at "0". It stays "0" if the saved id is the account that logs in, and
        // turns to the default "1" if the settings were reset.
        const char* musicAfter;
    };
    for (const Case c : {Case{"sample-account", "0"}, Case{"someone-else", "1"}}) {
        SCOPED_TRACE(c.savedId);
        Config().ResetConfig(c.savedId);
        Config().SetValue("muisc", "0");
        ASSERT_TRUE(Config().SaveConfig());
        StartLogin();
        ASSERT_TRUE(
            FrameUntil([] { return LoginManager::s_nRecvCreateUser == LoginManager::kAccountAnswered; }));
        EXPECT_EQ(Config().GetValue("muisc"), c.musicAfter);
        // The expected music value doubles as the flag for kept settings: "0" means that the saved
        // id is kept too, anything else that it went back to "nil".
        EXPECT_EQ(Config().GetValue("id"), c.musicAfter[0] == '0' ? c.savedId : "nil");
        RoadClock::Skip(1001);
        ASSERT_TRUE(FrameUntil([this] { return SceneName() == "LoadUserInfoScene"; }));
        // Drops this round's connection, so the next StartLogin connects anew to its own server.
        GameInfo::s_gameInfo.DeleteLogicClient();
    }
}

TEST_F(LoginTest, AnEmptyAccountAnswerNeitherResetsTheSettingsNorCreatesACharacter) {
    Config().ResetConfig("someone-else");
    Start(LoginSence::scene());
    // The packet has a command but no body and goes straight to RunRecvLogic, so no server is
    // needed. It must count as a failure, not as the answer that the account has no character: the
    // selector stays on user loading, the box shows and the check is to be sent again.
    SocketPacket empty(0);
    empty.SetCommand(LoginManager::kCmdAccountCheck);
    LoginManager::RunRecvLogic(&empty, M());
    EXPECT_EQ(Config().GetValue("id"), "someone-else");
    EXPECT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneUserLoading);
    EXPECT_EQ(LoginManager::s_nRecvCreateUser, LoginManager::kAccountToSend);
    EXPECT_TRUE(M()->GetConnectQuery()->IsShow());
    EXPECT_EQ(CoverState(), LoginButton::kStateIdle);
}

TEST_F(LoginTest, AnUnknownSelectorStillLeavesForUserLoading) {
    Config().ResetConfig("sample-account");  // the check then keeps the selector as it is
    StartLogin();
    // Set after the tap on start and before the answer, so this is the value the leave finds. It
    // has no scene of its own and must not leave the player stuck in the login scene.
    LoginManager::s_cChangeScene = 7;
    ASSERT_TRUE(FrameUntil([] { return LoginManager::s_nRecvCreateUser == LoginManager::kAccountAnswered; }));
    RoadClock::Skip(1001);
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "LoadUserInfoScene"; }));
}

TEST_F(LoginTest, AnAccountWithoutACharacterGoesToCharacterCreation) {
    m_host.uid = "new-player";
    // The saved id equals the account, so the reset for another account cannot happen here. The
    // "nil" expected below can then come only from the answer that there is no character.
    Config().ResetConfig("new-player");
    StartLogin();
    ASSERT_TRUE(FrameUntil([] { return LoginManager::s_nRecvCreateUser == LoginManager::kAccountAnswered; }));
    EXPECT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneUserCreate);
    EXPECT_EQ(Config().GetValue("id"), "nil");  // reset for the new character
    RoadClock::Skip(1001);
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "UserCreateSence"; }));
}

// The registration requests (5, then 514) are sent by nothing in the scene's road; sent by hand they
// create the character under the number the server gives and check the account again.
TEST_F(LoginTest, RegistrationCreatesTheCharacterUnderTheGivenNumberAndChecksTheAccountAgain) {
    m_host.uid = "new-player";
    Config().ResetConfig("new-player");
    StartLogin();
    ASSERT_TRUE(FrameUntil([] { return LoginManager::s_nRecvCreateUser == LoginManager::kAccountAnswered; }));
    ASSERT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneUserCreate);
    RoadClock::Hold();  // the scene stays until the test is done with it
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_strInviteKey = "KEY0001";
    // Starts the whole chain: the answer with the number leads to the creation request, and its
    // answer to another account check.
    M()->SendGetOnlyNumber();
    const auto checks = [this] {
        int n = 0;
        for (const auto& r : Requests()) n += r.command == LoginManager::kCmdAccountCheck;
        return n;
    };
    // The count is needed because the state is still "answered" from the first check and would end
    // the wait at once. The state is needed because the second check may have reached the server
    // before its answer is handled here.
    ASSERT_TRUE(FrameUntil(
        [&] { return checks() == 2 && LoginManager::s_nRecvCreateUser == LoginManager::kAccountAnswered; }));
    const std::string log = m_server->log();
    const size_t number = log.find("request 5,");
    const size_t create = log.find("request 514,");
    // Searches from the end, since the first check was logged before the number was asked for. A
    // missing creation request fails too: npos is the largest size_t, so create < check cannot
    // hold.
    const size_t check = log.rfind("request 22,");
    ASSERT_NE(number, std::string::npos) << log;
    EXPECT_LT(number, create) << log;
    EXPECT_LT(create, check) << log;
    EXPECT_FALSE(model.m_strAccountNumber.empty());
    EXPECT_EQ(model.m_strCharacterName, "Pelloq_T");
    // The id went to "nil" with the first answer and is written again once the character exists.
    EXPECT_EQ(Config().GetValue("id"), "new-player");
    EXPECT_EQ(Config().GetValue("area_id"), LoginManager::s_strArea);
    EXPECT_FALSE(M()->GetConnectQuery()->IsShow());
    RoadClock::Release();
}

// Feeds refused and incomplete answers straight to RunRecvLogic. In the second case the first byte
// 1 announces a number, but only two bytes follow, and this must be handled like a refusal instead
// of storing a part of it.
TEST_F(LoginTest, RefusedRegistrationAnswersShowTheConnectionBox) {
    struct Case {
        const char* name;
        uint16_t command;
        std::vector<uint8_t> body;
    };
    const Case cases[] = {
        {"no number", LoginManager::kCmdRegister, {0}},
        {"a number cut short", LoginManager::kCmdRegister, {1, 0, 0}},
        {"the name is taken", LoginManager::kCmdCreateUser, {2}},
    };
    Start(LoginSence::scene());
    // A marker value: if it is still there after each case, no refused answer has touched the
    // account number.
    GameInfo::s_gameInfo.m_strAccountNumber = "before";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box of the previous case is hidden first, so each case has to show it by itself.
        M()->GetConnectQuery()->OnHide();
        SocketPacket answer(0);
        answer.SetCommand(c.command);
        for (uint8_t b : c.body) answer.append(&b, 1);
        LoginManager::RunRecvLogic(&answer, M());
        EXPECT_TRUE(M()->GetConnectQuery()->IsShow());
        EXPECT_EQ(GameInfo::s_gameInfo.m_strAccountNumber, "before");
    }
}

TEST_F(LoginTest, MaintenanceShowsItsBoxAndANewVersionEndsTheGameFromItsPanel) {
    // The server pushes command 3 on connecting and command 27 when the check arrives, and leaves
    // the check itself unanswered. The box seen first comes from the 3, the new version panel from
    // the 27, and the road goes on between them although the box is open.
    StartLogin({"--on", "connect push 3", "--on", "22 push 27", "--on", "22 drop"});
    ASSERT_TRUE(FrameUntil([this] { return M()->GetConnectQuery()->IsShow(); }));
    EXPECT_EQ(M()->GetConnectQuery()->GetTitle(), Text("MainPanelTitleMaintain"));
    EXPECT_EQ(M()->GetConnectQuery()->GetInfo(), Text("SpecializationWarning_0014"));

    ASSERT_TRUE(FrameUntil([this] { return M()->GetNewVersionPanel()->IsShow(); }));
    EXPECT_EQ(LoginManager::s_nRecvCreateUser, LoginManager::kAccountNewVersion);
    // Showing the panel must not end the game yet; the exit with code 0 comes from its button, and
    // exactly once.
    EXPECT_TRUE(m_exitCodes.empty());
    M()->GetNewVersionPanel()->GetOkButton()->OnEnded();
    EXPECT_EQ(m_exitCodes, std::vector<int>{0});
    EXPECT_FALSE(M()->GetNewVersionPanel()->IsShow());
}

TEST_F(LoginTest, AnUnansweredAccountCheckShowsTheBoxAndTheCoverStartsAgain) {
    StartLogin({"--on", "22 drop once"});
    ASSERT_TRUE(AwaitCheck());
    // 29000 ms are within the answer limit and 30001 are past it. The clock is not held here, so
    // the first step leaves about a second for the time the frames take.
    RoadClock::Skip(29000);
    Frame();
    EXPECT_FALSE(M()->GetConnectQuery()->IsShow());
    RoadClock::Skip(1001);
    Frame();
    EXPECT_TRUE(M()->GetConnectQuery()->IsShow());
    EXPECT_FALSE(M()->IsPlatformPhase());
    EXPECT_EQ(CoverState(), LoginButton::kStateIdle);
    EXPECT_EQ(LoginManager::s_nRecvCreateUser, LoginManager::kAccountToSend);

    // Start again: the check goes out once more and is answered.
    M()->GetConnectQuery()->OnHide();
    Tap(M()->GetStartButton());
    ASSERT_TRUE(FrameUntil([] { return LoginManager::s_nRecvCreateUser == LoginManager::kAccountAnswered; }));
}

// The platform's awaiting state gives up on the answer after its limit, and its reset state starts over.
TEST_F(LoginTest, ThePlatformsAwaitingStateTimesOutAndItsResetStateStartsOver) {
    StartLogin({"--on", "22 drop"});
    ASSERT_TRUE(AwaitCheck());
    PlatformController* platform = PlatformController::getInstance();
    // Held so that only the skips count: 10 ms short of the limit nothing changes, and the next 10
    // reach it.
    RoadClock::Hold();
    platform->m_nLoginState = LoginManager::kPlatformAwaiting;
    RoadClock::Skip(LoginManager::kAnswerLimitMs - 10);
    Frame();
    EXPECT_EQ(platform->m_nLoginState, LoginManager::kPlatformAwaiting);
    EXPECT_TRUE(M()->IsPlatformPhase());
    RoadClock::Skip(10);
    Frame();
    // Giving up on the answer keeps the platform login; it is the account check that has to be
    // sent again.
    EXPECT_EQ(platform->m_nLoginState, LoginManager::kPlatformLoggedIn);
    EXPECT_FALSE(M()->IsPlatformPhase());
    EXPECT_EQ(LoginManager::s_nRecvCreateUser, LoginManager::kAccountToSend);
    RoadClock::Release();

    // Start again, then the platform resets: the cover is idle again and the connection is closed.
    M()->GetConnectQuery()->OnHide();
    Tap(M()->GetStartButton());
    ASSERT_TRUE(FrameUntil([this] { return M()->IsPlatformPhase(); }));
    // Makes sure that there is a connection to close, as the idle state expected after the reset
    // would otherwise prove nothing.
    ASSERT_TRUE(GameInfo::s_gameInfo.GetClient()->GetConnectState() != CCSocketClient::kStateIdle);
    platform->m_nLoginState = LoginManager::kPlatformReset;
    Frame();
    EXPECT_EQ(platform->m_nLoginState, LoginManager::kPlatformStart);
    EXPECT_FALSE(M()->IsPlatformPhase());
    EXPECT_EQ(CoverState(), LoginButton::kStateIdle);
    EXPECT_EQ(LoginManager::s_nRecvCreateUser, LoginManager::kAccountToSend);
    EXPECT_EQ(GameInfo::s_gameInfo.GetClient()->GetConnectState(), CCSocketClient::kStateIdle);
}

TEST_F(LoginTest, AFailedConnectShowsTheBoxUntilThePlayerClosesIt) {
    ASSERT_TRUE(StartServer());
    // The port comes from a server that was really running, so after its end a connect to it is
    // refused at once.
    const std::string port = std::to_string(m_server->port());
    m_server.reset();  // nothing listens there any more
    LoginManager::SetServerOverride("127.0.0.1", port);
    Start(LoginSence::scene());
    Tap(M()->GetStartButton());
    ASSERT_TRUE(FrameUntil([this] { return M()->GetConnectQuery()->IsShow(); }));
    EXPECT_EQ(M()->GetTryCount(), 1);
    EXPECT_EQ(M()->GetConnectQuery()->GetTitle(), Text("MainPanelTitleMaintain"));  // the connect state -1
    // Frames alone must not end the connecting state or hide the box; it takes the tap on OK and
    // then a frame in which the scene notices it.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(CoverState(), LoginButton::kStateConnecting);  // until the box is closed
    Tap(M()->GetConnectQuery()->GetOkButton());
    EXPECT_FALSE(M()->GetConnectQuery()->IsShow());
    Frame();
    EXPECT_EQ(CoverState(), LoginButton::kStateIdle);
    EXPECT_FALSE(M()->IsPlatformPhase());
}

TEST_F(LoginTest, WithABattleToGoBackToTheEnterQueryTakesTheFirstAnswerOnly) {
    ASSERT_TRUE(StartServer());
    Start(LoginSence::scene());
    // Set by hand after the scene has started, as if a battle were waiting. The road then stops at
    // the query before the platform phase begins.
    LoginManager::s_cChangeScene = LoginManager::kSceneBattle;
    Tap(M()->GetStartButton());
    CCBattleEnterQuery* query = M()->GetBattleEnterQuery();
    ASSERT_TRUE(FrameUntil([query] { return query->IsShow(); }));
    EXPECT_FALSE(M()->IsPlatformPhase());
    // Cancel first: OK after it changes nothing, and the road goes on to user loading.
    Tap(query->GetCancelButton());
    EXPECT_FALSE(query->IsShow());
    // Called directly because the query is already hidden. The first answer stays in its flag
    // until the next frame acts on it, turns the selector to user loading and clears the flag.
    query->PressOK();
    EXPECT_TRUE(query->GetTouchCancel());
    EXPECT_FALSE(query->GetTouchOK());
    Frame();
    EXPECT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneUserLoading);
    EXPECT_FALSE(query->GetTouchCancel());  // reset once acted on
    ASSERT_TRUE(FrameUntil([] { return LoginManager::s_nRecvCreateUser == LoginManager::kAccountAnswered; }));
}

TEST_F(LoginTest, WithoutAnAddressNothingIsConnectedAndTheErrorShows) {
    Start(LoginSence::scene());
    // Cleared after the start of the scene, because the scene fills in the chosen area's address.
    // Unlike a refused connect, this counts no try, shows the error title and leaves the cover
    // idle without waiting for the box to be closed.
    LoginManager::s_selectIP.clear();
    LoginManager::s_selectPort.clear();
    Tap(M()->GetStartButton());
    Frame();
    EXPECT_TRUE(M()->GetConnectQuery()->IsShow());
    EXPECT_EQ(M()->GetConnectQuery()->GetTitle(), Text("MainPanelTitleError"));
    EXPECT_EQ(M()->GetTryCount(), 0);
    EXPECT_EQ(CoverState(), LoginButton::kStateIdle);
}

TEST_F(LoginTest, AHostWithoutAUserIdIsAskedAgainAFewTimesThenTheErrorShows) {
    for (auto mode : {testenv::FakePlatformHost::Mode::Fails, testenv::FakePlatformHost::Mode::Silent}) {
        SCOPED_TRACE(mode == testenv::FakePlatformHost::Mode::Fails ? "LoginFailed" : "no answer");
        m_host.mode = mode;
        // Both rounds share one host, so its counters start again at 0.
        m_host.loginCalls = m_host.uidCalls = 0;
        StartLogin();
        ASSERT_TRUE(FrameUntil([this] { return M()->IsPlatformPhase() && m_host.loginCalls == 1; }));
        // Never more than one question to the host in 800 ms, however many frames run.
        RoadClock::Hold();
        const int asked = m_host.uidCalls;
        for (int i = 0; i < 100; ++i) Frame();
        // One question may already be due when the clock stops; after it the 100 frames take no
        // time, so no second one may follow.
        EXPECT_LE(m_host.uidCalls - asked, 1);
        RoadClock::Release();
        // Each failure (or 29,999 ms without an answer) starts the host login again, three logins in all.
        ASSERT_TRUE(FrameUntil([this] {
            // A silent host is given up on by time alone, so each turn of the wait moves the clock
            // on by a second, about 30 turns per login. A failing host answers and needs no
            // skipping.
            if (m_host.mode == testenv::FakePlatformHost::Mode::Silent) RoadClock::Skip(1000);
            return M()->GetConnectQuery()->IsShow();
        }));
        EXPECT_EQ(m_host.loginCalls, LoginManager::kMaxPlatformLogins);
        EXPECT_FALSE(M()->IsPlatformPhase());
        EXPECT_EQ(CoverState(), LoginButton::kStateIdle);
        EXPECT_EQ(LoginManager::s_nRecvCreateUser, LoginManager::kAccountToSend);
        GameInfo::s_gameInfo.DeleteLogicClient();
    }
}

TEST_F(LoginTest, TheResourceServerAnswerReachesTheResourceUpdater) {
    // The check stays unanswered so that the scene does not leave before the resource server's
    // answer arrives.
    StartLogin({"--on", "22 drop"});
    ASSERT_TRUE(AwaitCheck());
    auto* ask = new SocketPacket();
    ask->SetCommand(LoginManager::kCmdResServer);
    ASSERT_GT(GameInfo::s_gameInfo.GetClient()->Send(ask, true), 0);
    // The port is 0 until the answer has been handled.
    ASSERT_TRUE(FrameUntil([this] { return M()->GetResTaskManager()->GetPort() != 0; }));
    EXPECT_EQ(M()->GetResTaskManager()->GetHost(), "127.0.0.1");
}

}  // namespace
