// The whole scene road against the local server, headless: from the logo through login (and character
// creation for a new account) and user loading to the main menu, or to the first tutorial battle.
#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "battle/hud/boxes/CCWarnPanel.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "scenes/LoadUserInfoScene.h"
#include "scenes/LoginManager.h"
#include "scenes/LoginSence.h"
#include "scenes/LogsScene.h"
#include "scenes/UserCreateManager.h"
#include "scenes/UserCreateSence.h"
#include "support/SceneRoad.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {

class RoadEndToEnd : public testenv::SceneRoadTest {
protected:
    // From the logo to the login scene, and start pressed there.
    void LogoThenStart() {
        Start(LogsScene::Scene());
        ASSERT_TRUE(FrameUntil([this] { return SceneName() == "LoginSence"; }));
        ASSERT_TRUE(FrameUntil([this] { return Login() && Login()->GetStartButton()->IsShown(); }));
        Tap(Login()->GetStartButton());
    }
    LoginManager* Login() const {
        auto* sence = Layer<LoginSence>();
        return sence ? sence->GetManager() : nullptr;
    }
    UserCreateManager* Create() const {
        auto* sence = Layer<UserCreateSence>();
        return sence ? sence->GetManager() : nullptr;
    }
    std::vector<uint16_t> Commands() const {
        std::vector<uint16_t> out;
        for (const auto& r : Requests()) out.push_back(r.command);
        return out;
    }
    static std::string Version() { return testenv::WireString(GameInfo::kProtocolVersion); }
};

TEST_F(RoadEndToEnd, TheSampleAccountGoesFromTheLogoToTheMainMenu) {
    ASSERT_TRUE(StartServer());
    LogoThenStart();
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "MenuScene"; }));
    EXPECT_EQ(m_host.loginCalls, 1);

    // The account check and the login request, byte for byte.
    const auto requests = Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].command, 22);
    EXPECT_EQ(requests[0].body, Version() + testenv::WireString("sample-account"));
    EXPECT_EQ(requests[1].command, 1);
    std::string login = Version() + testenv::WireString("sample-account");
    for (int i = 0; i < 6; ++i) login += testenv::WireString("nil");  // the device texts
    EXPECT_EQ(requests[1].body, login);

    // The record of the sample account, and what the login keeps in the settings.
    GameInfo& model = GameInfo::s_gameInfo;
    const SGameUserInfo& u = model.m_userInfo;
    EXPECT_EQ(u.m_strUserName, "Sample Player");
    EXPECT_EQ(u.m_dLevel, 12);
    EXPECT_EQ(u.m_dMoney, 20000003.0);
    ASSERT_EQ(u.m_vecBag.size(), 5u);
    EXPECT_EQ(u.m_vecBag[0]->m_pGeneral->m_strName, "Arden");
    EXPECT_EQ(u.m_mapInfo.m_vecSmall.size(), 2u);
    EXPECT_EQ(model.m_gameConfig.GetValue("id"), "sample-account");
    EXPECT_EQ(LoginManager::s_strArea, "1");
    EXPECT_EQ(model.m_strVersion, GameInfo::kProtocolVersion);
}

TEST_F(RoadEndToEnd, ANewAccountCreatesItsCharacterAndReachesUserLoading) {
    m_host.uid = "new-player";
    ASSERT_TRUE(StartServer());
    LogoThenStart();
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "UserCreateSence" && Create(); }));

    // A banned word never leaves the device.
    Type(Create()->GetNameBox(), "thevillain1");
    Tap(Create()->GetOkButton());
    ASSERT_TRUE(Create()->GetNamePanel()->IsShow());
    Create()->GetNamePanel()->GetOkButton()->OnEnded();
    // The server refuses a name in use.
    Type(Create()->GetNameBox(), "Sample Player");
    Tap(Create()->GetOkButton());
    ASSERT_TRUE(FrameUntil([this] { return Create()->GetNameTakenPanel()->IsShow(); }));
    Create()->GetNameTakenPanel()->GetOkButton()->OnEnded();
    // A free name is taken.
    Type(Create()->GetNameBox(), "Brave Heart");
    Tap(Create()->GetOkButton());
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "LoadUserInfoScene"; }));
    ASSERT_TRUE(FrameUntil([this] {
        auto* loading = Layer<LoadUserInfoScene>();
        return !loading || loading->IsLoaded();
    }));

    EXPECT_EQ(Commands(), (std::vector<uint16_t>{22, 5, 514, 5, 514, 22, 1}));
    const auto requests = Requests();
    EXPECT_EQ(requests[4].body, Version() + testenv::WireString("new-player") +
                                    testenv::WireString("200002") + testenv::WireString("Brave Heart") +
                                    testenv::WireString(""));
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    EXPECT_EQ(u.m_strUserName, "Brave Heart");
    EXPECT_EQ(u.m_dLevel, 1);
    EXPECT_EQ(GameInfo::s_gameInfo.m_gameConfig.GetValue("id"), "new-player");
}

TEST_F(RoadEndToEnd, AnAccountBeforeItsFirstBattleEntersTheTutorialBattle) {
    ASSERT_TRUE(StartServer({"--first-battle"}));
    LogoThenStart();
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "CTipScene"; }));
    EXPECT_FALSE(GameInfo::s_gameInfo.m_userInfo.m_bLoginFlag);  // cleared on the way
    ASSERT_TRUE(FrameUntil([this] { return SceneName() == "BattleSence"; }));
    EXPECT_EQ(BattleManager::s_stageID, "s20001-1");
}

}  // namespace
