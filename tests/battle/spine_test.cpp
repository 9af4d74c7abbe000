// The battle core's fixed orders: what Init builds in which order, what one frame runs in which order, and
// what each pause mode stops; the statics a battle starts from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleHarness.h"
#include "battle/BattleManager.h"
#include "foundation/CCGameConfig.h"
#include "battle/BattleSence.h"
#include "battle/player/PlayerInfo.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"

namespace battletest {
namespace {

using Steps = std::vector<std::string>;

// Compared as a whole with the recorded steps, so a step that is moved, added or left out fails
// the test. ResetStatics stands before the first manager's Init, and the receive callback is set
// only when the managers have been built.
const Steps kInitOrder = {
    "InitTable",
    "InitBattlePara",
    "ClearBattleCheckCopy",
    "ResetStatics",
    "PlayerInfo::Init",
    "StageManager::Init",
    "DispelManager::Init",
    "BattleUIManager::Init",
    "BattleDialogueManager::Init",
    "StageManager::InitEnemyManager",
    "PlayerInfo::InitPlayerInfo",
    "DispelManager::InitSoldiersSpecialAttack",
    "DispelManager::InitSoldiers",
    "DispelManager::PreLoadRes",
    "PlayerInfo::AppendPlayerMaxHpJP",
    "ResetRateSampler",
    "SetCallBack",
    "PlayMusic",
};
// These steps open a frame in each of the pause modes tested below: a paused battle still handles
// its packets and samples the frame rate.
const Steps kFrameHead = {"RunRecvLogic", "SendTimeOutLogic", "RateSampler"};

// The first list is taken by value and extended, so the shared constants stay as they are.
Steps Concat(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(BattleTest, InitBuildsInItsOrderAndTheFirstFramePlaysTheIntro) {
    // Recording has to start before Open, which runs both Init and the first frame; the expected
    // list is therefore the init order followed by one frame.
    H().RecordSteps();
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    const Steps intro = {"BattleDialogueManager::Run", "BattleUIManager::Run", "PlayerInfo::Run(false)",
                         "BattleUIManager::RunStateAnime"};
    EXPECT_EQ(H().Steps(), Concat(Concat(kInitOrder, kFrameHead), intro));
    EXPECT_EQ(BattleManager::s_stateAnime, BattleManager::kIntroOver);

    // The intro adds no battle time.
    EXPECT_EQ(H().Manager()->GetBattleCheck()->m_fBattleTime, 0);

    // The music of the stage loops from the start.
    const auto& events = engine::AudioEngine::getInstance().events();
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().action, "playMusic");
    EXPECT_TRUE(events.back().loop);
    // The logic client hands packets to the battle.
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    // The function is static and gets its battle through the second value, so the two have to be
    // registered as a pair.
    EXPECT_EQ(client->GetCallBackFun(), &BattleManager::RunRecvLogic);
    EXPECT_EQ(client->GetPara(), H().Manager());
}

TEST_F(BattleTest, EachPauseModeRunsWhatItShould) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    // The steps that only an unpaused frame runs. BattleTime is one of them, which is why the
    // other three modes add no time.
    const Steps logic = {"BattleTime", "PlayerInfo::Run(true)", "BattleMainSkillEffectManager::Run",
                         "StageManager::Run", "DispelManager::Run"};
    struct Case {
        int16_t mode;
        Steps steps;
        bool battleTime;
    };
    // The modes are not degrees of one pause: kPauseAll still runs the HUD but not the dialogue,
    // kPauseHud the other way round. In kPausePlayerOnly the player still runs, but with false, as
    // during the intro.
    const Case cases[] = {
        {BattleManager::kPauseNone, Concat(logic, {"BattleDialogueManager::Run", "BattleUIManager::Run"}),
         true},
        {BattleManager::kPauseAll, {"BattleUIManager::Run"}, false},
        {BattleManager::kPausePlayerOnly,
         {"PlayerInfo::Run(false)", "BattleDialogueManager::Run", "BattleUIManager::Run"},
         false},
        {BattleManager::kPauseHud, {"BattleDialogueManager::Run"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        BattleManager::s_statePause = c.mode;
        // The cases share one battle and its clocks are not reset between them, so each case
        // measures only what its own frame adds.
        const float before = H().Manager()->GetBattleCheck()->m_fBattleTime;
        const float playerBefore = BattleManager::s_pPlayerInfo->GetBattleTime();
        // Starts a new list for each case, since the comparison below expects the steps of a
        // single frame.
        H().RecordSteps();
        H().Step(1);
        EXPECT_EQ(H().Steps(), Concat(kFrameHead, c.steps));
        const float added = H().Manager()->GetBattleCheck()->m_fBattleTime - before;
        // Battle time counts frames, not seconds: one step adds 1. The record of the battle and
        // the player's own clock have to advance together.
        EXPECT_FLOAT_EQ(added, c.battleTime ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(BattleManager::s_pPlayerInfo->GetBattleTime() - playerBefore,
                        c.battleTime ? 1.0f : 0.0f);
    }
}

TEST_F(BattleTest, LayersAreSharedByPriorityAndPausedTogether) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    CCGameLayer* a = BattleManager::create(8300, nullptr);
    ASSERT_NE(a, nullptr);
    // The priority is the key: asking again for 8300 returns the existing layer, so whoever uses
    // it shares it, and pausing it stops the others' pictures too.
    EXPECT_EQ(BattleManager::create(8300, nullptr), a);
    EXPECT_NE(BattleManager::create(8100, nullptr), a);
    BattleManager::AnimesPause();
    for (auto& entry : BattleManager::s_mapLayer) EXPECT_TRUE(entry.second->IsPaused()) << entry.first;
    BattleManager::AnimesGoOn();
    for (auto& entry : BattleManager::s_mapLayer) EXPECT_FALSE(entry.second->IsPaused()) << entry.first;
    // Pausing by layer finds the registered layer of the same priority.
    BattleManager::AnimesPauseLayer(a);
    // The layer was resumed just above, so this pause can only come from the call for the single
    // layer.
    EXPECT_TRUE(a->IsPaused());
}

TEST_F(BattleTest, TheBattleParametersComeFromTheirRows) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    const BattleParameter& enemy = H().Manager()->GetAttEnemyPara();
    const BattleParameter& player = H().Manager()->GetAttPlayerPara();
    EXPECT_FLOAT_EQ(enemy.a, 0);
    EXPECT_FLOAT_EQ(enemy.b, 10);
    EXPECT_FLOAT_EQ(enemy.c, 100);
    EXPECT_FLOAT_EQ(player.a, 0);
    EXPECT_FLOAT_EQ(player.b, 10);
    EXPECT_FLOAT_EQ(player.c, 100);
}

TEST_F(BattleTest, PacketsDuringTheBattleGoWhereTheyBelong) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    // A starting balance that differs from the pushed one, so that the change shows.
    GameInfo::s_gameInfo.m_userInfo.m_dPremium = 5;
    SocketPacket premium(0);
    premium.SetCommand(72);
    premium << 1234u;
    // Called directly with the same pair of arguments that the logic client holds, so no
    // connection is needed.
    BattleManager::RunRecvLogic(&premium, H().Manager());
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_dPremium, 1234);
    // A short push keeps the balance; any other command is dropped; a null packet is ignored.
    SocketPacket shortPush(0);
    shortPush.SetCommand(72);
    // Two bytes where the push above carried a four-byte number: the balance must become neither 7
    // nor 0.
    shortPush << static_cast<unsigned short>(7);
    BattleManager::RunRecvLogic(&shortPush, H().Manager());
    EXPECT_EQ(GameInfo::s_gameInfo.m_userInfo.m_dPremium, 1234);
    SocketPacket other(0);
    other.SetCommand(34);
    other << 1u;
    BattleManager::RunRecvLogic(&other, H().Manager());
    BattleManager::RunRecvLogic(nullptr, H().Manager());
    // Two more frames show that the dropped packets neither ended the battle nor changed the
    // scene.
    H().Step(2);
    EXPECT_EQ(H().RunningSceneName(), "BattleSence");
}

TEST_F(BattleTest, TheStageRowSetsTheAutoPlayIntervalOfTheTutorialAndTheStoredSwitchEveryOtherBattle) {
    // The 1000 at the end of the row is the auto-play interval expected below.
    ASSERT_TRUE(BattleHarness::AddStageRows("auto-stage,BattleMap1,BattleMusic,0,,6|6|5,,,0,1,0,2,1000\n"));
    ASSERT_TRUE(H().AddStageWaves("auto-stage", "auto-stage.csv: no waves\n\n\n\n"));
    CCGameConfig& config = CCGameConfig::Shared();
    // The configuration is shared with the other tests, so the stored switch is kept here and
    // written back at the end.
    const std::string stored = config.GetValue("auto");
    // The tutorial battle has no auto button: the stage's value holds whatever is stored.
    config.SetValue("auto", "0");
    ASSERT_NE(H().Open("auto-stage", true), nullptr);
    // IsAuto gives the interval itself, with 0 for playing by hand. The stored "0" has no effect
    // in this battle.
    EXPECT_EQ(H().Manager()->IsAuto(), 1000);
    EXPECT_TRUE(H().Manager()->GetDispelManager()->IsAutoDispel());
    H().Manager()->SetAuto(0);
    EXPECT_EQ(H().Manager()->IsAuto(), 0);
    // The dispel manager has its own switch, which SetAuto has to keep in step with the interval.
    EXPECT_FALSE(H().Manager()->GetDispelManager()->IsAutoDispel());
    BattleManager::s_stageID.clear();
    // Elsewhere the stored switch replaces it: off plays by hand, on plays at "AutoBattleInterval".
    ASSERT_NE(H().Open("auto-stage"), nullptr);
    // The same stage row with its 1000, but now the stored "0" wins.
    EXPECT_EQ(H().Manager()->IsAuto(), 0);
    config.SetValue("auto", "1");
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    EXPECT_EQ(H().Manager()->IsAuto(), 800);
    EXPECT_TRUE(H().Manager()->GetDispelManager()->IsAutoDispel());
    config.SetValue("auto", stored);
}

TEST_F(BattleTest, ASecondBattleStartsFromCleanStatics) {
    ASSERT_NE(H().Open("s10001-5"), nullptr);
    H().Step(5);
    // The first board has 7 columns and the second 5, so a width left over from the first battle
    // would be noticed below.
    EXPECT_EQ(DispelManager::s_dispelColumn, 7);
    // Everything a battle and its frames leave behind.
    BattleManager::s_statePause = BattleManager::kPauseAll;
    BattleManager::s_bSuccessStage = true;
    BattleManager::s_newPlayerState = 3;
    StageManager::s_bStagePass = true;
    PlayerInfo* firstPlayer = BattleManager::s_pPlayerInfo;
    ASSERT_NE(firstPlayer, nullptr);

    // The scene is replaced by a new battle without the leave sequence.
    ASSERT_NE(H().Open("s10001-6"), nullptr);
    // Both battles exist for a moment, as the new one starts before the old scene is destroyed.
    // The old battle may therefore clear a static on its way out only while that static still
    // belongs to it.
    EXPECT_EQ(BattleManager::s_pBattleManager, H().Sence()->GetBattleManager());
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseNone);
    EXPECT_FALSE(BattleManager::s_bSuccessStage);
    EXPECT_FALSE(BattleManager::s_bChangeScene);
    EXPECT_EQ(BattleManager::s_newPlayerState, 0);
    EXPECT_FALSE(StageManager::s_bStagePass);
    EXPECT_EQ(DispelManager::s_dispelColumn, 5);
    EXPECT_EQ(DispelManager::s_dispelLine, 6);
    EXPECT_EQ(DispelManager::s_pDispelManager, H().Manager()->GetDispelManager());
    // The first battle's scene went after the second one had started, and left the second one's statics be.
    EXPECT_NE(BattleManager::s_pPlayerInfo, nullptr);
    EXPECT_FALSE(BattleManager::s_mapLayer.empty());
    // An entry can be present and still point to a layer that went with the old scene, so each one
    // is also checked for being alive.
    for (auto& entry : BattleManager::s_mapLayer) EXPECT_TRUE(CCGameLayer::IsLive(entry.second));
}

// The counterpart of the test above: no new battle takes over the statics, so the one that goes
// has to clear them itself.
TEST_F(BattleTest, ASceneReplacedWithoutLeavingLeavesNoPointerBehind) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    ASSERT_NE(H().Manager(), nullptr);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    // The frame after the request lets the old scene go before the pointers are checked.
    H().Step(1);
    EXPECT_EQ(BattleManager::s_pBattleManager, nullptr);
    EXPECT_EQ(BattleManager::s_pPlayerInfo, nullptr);
    EXPECT_EQ(DispelManager::s_pDispelManager, nullptr);
    EXPECT_TRUE(BattleManager::s_mapLayer.empty());
    // The client outlives the battle. A callback left here would hand the next packet to a manager
    // that has been destroyed.
    EXPECT_EQ(GameInfo::s_gameInfo.GetClient()->GetCallBackFun(), nullptr);
}

}  // namespace
}  // namespace battletest
