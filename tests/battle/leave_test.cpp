// Entering a battle the ways the game does, and leaving it: the one-second wait, the statistics of a win, the
// tutorial's command 71, the manager's end and the transition scene towards the main menu; a stage whose data
// cannot be played.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/BattleSence.h"
#include "battle/board/DispelManager.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "foundation/ProcessExit.h"
#include "model/GameInfo.h"
#include "net/CCLogicClient.h"
#include "scenes/LoadChangeScene.h"
#include "scenes/LoginManager.h"
#include "support/DevServerProcess.h"

namespace battletest {
namespace {

// What the win frame's button does.
void PressWinButton() {
    GameInfo::s_gameInfo.m_sBattleResult = 1;
    BattleManager::s_bSuccessStage = true;
    BattleManager::s_bChangeScene = true;
}

// What the exit frame's OK does.
void PressExitButton() {
    GameInfo::s_gameInfo.m_sBattleResult = 2;
    BattleManager::s_bChangeScene = true;
}

TEST_F(BattleTest, AWonBattleLeavesAboutOneSecondAfterTheButtonWithItsStatistics) {
    BattleSence* sence = H().Open("s10001-1");
    ASSERT_NE(sence, nullptr);
    H().Step(200);
    H().Manager()->GetDispelManager()->AppendDispelCount();
    H().Manager()->GetDispelManager()->AppendDispelCount();
    const float battleTime = H().Manager()->GetBattleCheck()->m_fBattleTime;
    PressWinButton();
    const uint64_t pressed = H().NowMs();
    ASSERT_TRUE(H().StepUntil([this] { return H().RunningSceneName() != "BattleSence"; }, 200));
    const uint64_t left = H().NowMs();
    // The scene is left once more than 500 ms have passed since a deadline 500 ms after the flag was seen.
    EXPECT_GT(left - pressed, 1000u);
    EXPECT_LT(left - pressed, 1100u);

    EXPECT_EQ(H().RunningSceneName(), "LoadChangeScene");
    EXPECT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneMainMenu);
    EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, 1);  // the button's scene-entry type stays
    const BattleCheck* stored = GameInfo::s_gameInfo.m_pBattleCheck;
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetDispelCount(), 2);
    EXPECT_GE(stored->m_fBattleTime, battleTime);
    // The manager, the player side and the layers are gone; the flag is cleared.
    EXPECT_EQ(BattleManager::s_pBattleManager, nullptr);
    EXPECT_EQ(BattleManager::s_pPlayerInfo, nullptr);
    EXPECT_TRUE(BattleManager::s_mapLayer.empty());
    EXPECT_FALSE(BattleManager::s_bChangeScene);

    // The transition scene opens the main menu 200 ms later.
    EXPECT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 30));
}

TEST_F(BattleTest, ALostBattleLeavesWithoutStatistics) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    H().Step(30);
    PressExitButton();
    ASSERT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 200));
    EXPECT_EQ(GameInfo::s_gameInfo.m_pBattleCheck, nullptr);
    EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, 2);
}

TEST_F(BattleTest, TheNextBattleDropsTheStatisticsOfTheLastWin) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    PressWinButton();
    ASSERT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 200));
    ASSERT_NE(GameInfo::s_gameInfo.m_pBattleCheck, nullptr);
    ASSERT_NE(H().Open("s10001-3"), nullptr);
    EXPECT_EQ(GameInfo::s_gameInfo.m_pBattleCheck, nullptr);
}

TEST_F(BattleTest, TheBattleDoesNotLeaveBeforeTheFlag) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    H().Step(600);
    EXPECT_EQ(H().RunningSceneName(), "BattleSence");
    EXPECT_EQ(H().Sence()->GetEndState(), BattleSence::kEndRunning);
}

TEST_F(BattleTest, ABattleIsEnteredThroughTheTransitionScene) {
    BattleSence* sence = H().OpenThroughTransition("s10001-5");
    ASSERT_NE(sence, nullptr);
    EXPECT_EQ(H().Manager()->GetStageId(), "s10001-5");
    EXPECT_EQ(DispelManager::s_dispelLine, 5);
    H().Step(10);
    EXPECT_GT(H().Manager()->GetBattleCheck()->m_fBattleTime, 0);
}

TEST_F(BattleTest, TheTransitionSceneFollowsItsSelector) {
    struct Case {
        int8_t selector;
        const char* scene;
    };
    int duelScenes = 0;
    static int* s_duel = nullptr;
    s_duel = &duelScenes;
    LoadChangeScene::SetDuelScene([]() -> engine::Scene* {
        ++*s_duel;
        engine::Scene* s = engine::Scene::create();
        s->setName("Duel");
        return s;
    });
    for (const Case c : {Case{1, "MenuScene"}, Case{3, "Duel"}, Case{4, "LoginSence"}, Case{0, "MenuScene"},
                         Case{9, "MenuScene"}}) {  // others: the main menu
        SCOPED_TRACE(c.selector);
        LoginManager::s_cChangeScene = c.selector;
        engine::Director::getInstance().replaceScene(LoadChangeScene::scene());
        H().Step(1);
        ASSERT_EQ(H().RunningSceneName(), "LoadChangeScene");
        H().Step(11);  // 183 ms
        EXPECT_EQ(H().RunningSceneName(), "LoadChangeScene");
        H().Step(3);
        EXPECT_EQ(H().RunningSceneName(), c.scene);
    }
    EXPECT_EQ(duelScenes, 1);
    LoadChangeScene::SetDuelScene(nullptr);
}

TEST_F(BattleTest, TheTutorialBattleIsEnteredFromTheTipScene) {
    const int start = H().Frames();
    BattleSence* sence = H().OpenThroughTip();
    ASSERT_NE(sence, nullptr);
    // Two pictures of two seconds each come first.
    EXPECT_GE(H().Frames() - start, 4 * 60);
    EXPECT_LE(H().Frames() - start, 4 * 60 + 3);
    EXPECT_EQ(BattleManager::s_stageID, "s20001-1");
    EXPECT_EQ(H().Manager()->GetStageId(), "s20001-1");
    EXPECT_EQ(BattleManager::s_newPlayerState, 1);
}

TEST_F(BattleTest, LeavingTheTutorialBattleSendsCommand71Once) {
    testenv::DevServerProcess server;
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(GameInfo::s_gameInfo.GetClient()->Connect("127.0.0.1", server.port()));
    ASSERT_NE(H().Open("s20001-1", true), nullptr);
    GameInfo::s_gameInfo.m_strBattleStageId = "s10001-3";
    H().Step(10);
    BattleManager::s_bSuccessStage = true;  // the skip button marks the tutorial as won
    BattleManager::s_bChangeScene = true;
    ASSERT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 200));
    EXPECT_TRUE(BattleManager::s_stageID.empty());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (server.log().find("request 71") == std::string::npos && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string log = server.log();
    ASSERT_NE(log.find("request 71, module 5003, 1 body bytes"), std::string::npos) << log;
    EXPECT_EQ(log.find("request 71", log.find("request 71") + 1), std::string::npos) << log;

    // The next battle plays the stage the stage menu chose, and sends nothing when it is left.
    ASSERT_NE(H().Open("s10001-3"), nullptr);
    EXPECT_EQ(H().Manager()->GetStageId(), "s10001-3");
    PressExitButton();
    ASSERT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 200));
    // A request sent now reaches the server after anything the leaving sent.
    auto* marker = new SocketPacket();
    marker->SetCommand(22);
    *marker << std::string(CCSocketClient::kProtocolVersion) << std::string("marker");
    GameInfo::s_gameInfo.GetClient()->Send(marker, false);
    const auto markerUntil = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (server.log().find("request 22") == std::string::npos &&
           std::chrono::steady_clock::now() < markerUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string after = server.log();
    ASSERT_NE(after.find("request 22"), std::string::npos) << after;
    EXPECT_EQ(after.find("request 71", after.find("request 71") + 1), std::string::npos) << after;
}

// Stage rows that cannot be played: the battle never runs on them, logs the stage and goes back.
TEST_F(BattleTest, AStageThatCannotBePlayedEndsTheBattleAsADataError) {
    ASSERT_TRUE(
        BattleHarness::AddStageRows("bad-two-parts,BattleMap1,BattleMusic,0,,6|6,,,0,1,0,2,0\n"
                                    "bad-no-array,BattleMap1,BattleMusic,0,,,,,0,1,0,2,0\n"
                                    "bad-zero-columns,BattleMap1,BattleMusic,0,,6|0|5,,,0,1,0,2,0\n"
                                    "bad-eight-columns,BattleMap1,BattleMusic,0,,6|8|5,,,0,1,0,2,0\n"
                                    "bad-zero-rows,BattleMap1,BattleMusic,0,,0|6|5,,,0,1,0,2,0\n"
                                    "bad-text-rows,BattleMap1,BattleMusic,0,,six|6|5,,,0,1,0,2,0\n"
                                    "bad-no-slots,BattleMap1,BattleMusic,0,,6|6|0,,,0,1,0,2,0\n"
                                    "bad-four-parts,BattleMap1,BattleMusic,0,,6|6|5|1,,,0,1,0,2,0\n"));

    for (const char* id :
         {"s99999-9", "bad-two-parts", "bad-no-array", "bad-zero-columns", "bad-eight-columns",
          "bad-zero-rows", "bad-text-rows", "bad-no-slots", "bad-four-parts"}) {
        SCOPED_TRACE(id);
        // A good battle first, whose board size must not carry over.
        ASSERT_NE(H().Open("s10001-5"), nullptr);
        ASSERT_EQ(DispelManager::s_dispelColumn, 7);
        testenv::LogCapture log;
        BattleSence* sence = H().Open(id);
        ASSERT_NE(sence, nullptr);
        EXPECT_TRUE(sence->IsDataError());
        EXPECT_TRUE(log.contains(id));
        EXPECT_EQ(DispelManager::s_dispelColumn, 0);
        EXPECT_EQ(DispelManager::s_dispelLine, 0);
        ASSERT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 200));
        EXPECT_EQ(GameInfo::s_gameInfo.m_pBattleCheck, nullptr);
        EXPECT_EQ(BattleManager::s_pBattleManager, nullptr);
    }
}

int g_exitCode = -1;

TEST_F(BattleTest, AClearConditionOfAnUnknownTypeEndsTheProcess) {
    ASSERT_TRUE(
        BattleHarness::AddStageRows("bad-condition,BattleMap1,BattleMusic,0|7;3,,6|6|5,,,0,1,0,2,0\n"));
    exit_seam::SetExit([](int code) { g_exitCode = code; });
    testenv::LogCapture log;
    BattleSence* sence = H().Open("bad-condition");
    EXPECT_EQ(g_exitCode, kExitStageDataFailed);
    EXPECT_TRUE(log.contains("7;3"));
    // Under test the exit returns: the battle still never runs on the stage.
    ASSERT_NE(sence, nullptr);
    EXPECT_TRUE(sence->IsDataError());
}

TEST_F(BattleTest, ATutorialStageThatCannotBePlayedIsNotReportedAsDone) {
    testenv::LogCapture log;
    BattleSence* sence = H().Open("s99999-1", true);
    ASSERT_NE(sence, nullptr);
    EXPECT_TRUE(sence->IsDataError());
    ASSERT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 200));
    EXPECT_TRUE(BattleManager::s_stageID.empty());
    EXPECT_FALSE(log.contains("command 71"));
}

}  // namespace
}  // namespace battletest
