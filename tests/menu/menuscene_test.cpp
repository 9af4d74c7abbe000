// The main-menu scene: its first menu one second after it starts, and its leave one second after the
// manager asks, to the transition scene or, after a logout, to the login scene with the settings reset.
#include <gtest/gtest.h>

#include <string>

#include "ManagerTest.h"
#include "engine/Director.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/boxes/CCSendFailPopup.h"
#include "model/GameInfo.h"
#include "scenes/LoginManager.h"
#include "scenes/MenuScene.h"
#include "support/TestEnv.h"

namespace {

using menutest::ManagerTest;

// Drives the running menu scene with a stepped clock and reads the outcome from the running
// scene's name, the layer's pending and leaving flags, and the settings. SetUp makes the scene
// current and keeps its layer from the static pointer; each test then moves time through Frame, so
// every delay is checked just before and just after one second.
class MenuSceneTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        engine::Director::getInstance().replaceScene(MenuScene::scene());
        // The new scene becomes the running one during a frame, so one must pass before its name
        // and layer are read.
        testenv::StepFrames(1);
        ASSERT_EQ(RunningScene(), "MenuScene");
        ASSERT_NE(MenuScene::m_sMenuScene, nullptr);
        m_layer = MenuScene::m_sMenuScene;
    }
    static std::string RunningScene() {
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        return running ? running->getName() : "";
    }
    // The tick moves before the frame runs, so that frame already sees the new time. A value of 0
    // runs a frame at the same time, which lets the scene pick up a request.
    static void Frame(uint32_t laterMs) {
        AdvanceTick(laterMs);
        testenv::StepFrames(1);
    }
    MenuScene* m_layer = nullptr;
};

TEST_F(MenuSceneTest, FirstMenuShowsOneSecondAfterTheSceneStarts) {
    MenuManger* m = m_layer->GetMenuManger();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetMenus().size(), 58u);
    EXPECT_TRUE(m_layer->IsFirstMenuPending());
    Frame(900);
    EXPECT_TRUE(m_layer->IsFirstMenuPending());
    EXPECT_FALSE(m->IsInputOpen());
    EXPECT_EQ(m->GetCurMenuId(), "");
    // 900 + 150 = 1050 ms, just past the second.
    Frame(150);
    EXPECT_FALSE(m_layer->IsFirstMenuPending());
    EXPECT_TRUE(m->IsInputOpen());
    EXPECT_EQ(m->GetCurMenuId(), "PARTY");
}

TEST_F(MenuSceneTest, LeavesThroughTheTransitionOneSecondAfterTheRequest) {
    Frame(300);
    m_layer->GetMenuManger()->OnChangeScene(LoginManager::kSceneMainMenu);
    Frame(0);  // seen here
    EXPECT_TRUE(m_layer->IsLeaving());
    Frame(800);  // 1100 ms after the start: the first menu shows meanwhile
    EXPECT_FALSE(m_layer->IsFirstMenuPending());
    EXPECT_EQ(RunningScene(), "MenuScene");
    Frame(150);  // 950 ms after the request
    EXPECT_EQ(RunningScene(), "MenuScene");
    // Cleared after the request, so the value checked below must have been written by the leave
    // itself.
    LoginManager::s_cChangeScene = 0;
    // 950 + 100 = 1050 ms after the request.
    Frame(100);
    EXPECT_EQ(RunningScene(), "LoadChangeScene");
    EXPECT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneMainMenu);
}

TEST_F(MenuSceneTest, ReloginResetsTheSettingsAndGoesToTheLoginScene) {
    GameInfo& g = GameInfo::s_gameInfo;
    g.m_gameConfig.SetValue("area_id", "3");
    g.m_gameConfig.SetValue("id", "player-7");
    MenuManger* m = m_layer->GetMenuManger();
    CCSendFailPopup* box = m->GetSendFailPopup();
    box->OnMoveIn();
    box->OnEnded(box->GetReloginButton());
    EXPECT_TRUE(MenuManger::s_bUnLoginChangeScene);
    EXPECT_EQ(g.m_gameConfig.GetValue("area_id"), "nil");  // at once
    EXPECT_EQ(g.m_gameConfig.GetValue("id"), "nil");
    Frame(0);
    Frame(990);
    EXPECT_EQ(RunningScene(), "MenuScene");
    // 990 + 20 = 1010 ms after the request was seen.
    Frame(20);
    EXPECT_EQ(RunningScene(), "LoginSence");
}

}  // namespace
