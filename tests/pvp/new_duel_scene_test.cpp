// The battle-engine duel scene, opened directly (nothing in the game opens it): its ten game layers and the
// battle frame, the player's team as skill buttons below and as the opposing row above, the frame-rate
// measurement, the leave through the transition scene once the flag is set, and the soldier animations that
// nothing creates. Frames are stepped at a fixed rate on a fake tick clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/hud/CCBattleSkill.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "pvp/scene/NewPvpManager.h"
#include "pvp/scene/NewPvpSence.h"
#include "pvp/scene/PvpGeneralInfo.h"
#include "pvp/scene/PvpSoldierAnimes.h"
#include "pvp/scene/PvpSoldierInfo.h"
#include "scenes/LoginManager.h"
#include "support/SampleTables.h"
#include "support/UiTest.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

// Kept as a fraction because a frame at 60 a second lasts 16.67 ms; whole milliseconds would drift
// from the frame count.
double g_nowMs = 0;
// The small addition covers rounding in the sum: thirty steps of 33.33 ms may end a hair below
// 1000, and cutting that to 999 would delay a one-second sample by a frame.
uint32_t FakeTick() {
    return static_cast<uint32_t>(g_nowMs + 1e-6);
}

// Sizes of the made-up pictures that SetUp registers. The expected positions and touch areas are
// computed from them, so both sides of a check change together.
constexpr float kFrameW = 600, kFrameUpH = 120, kFrameDownH = 80;
constexpr float kHeadW = 100, kHeadH = 110;

class NewDuelScene : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(testenv::LoadSampleTablesOnce());
        // A function-local static, so the rows go into the shared tables once per process and not
        // once per test. Its result is kept, so a failed insertion stops each test of the fixture
        // and not just the first.
        static const bool rows = [] {
            // The music row of the duel.
            return testenv::AddTableRows(CGameTable::s_gameTable.m_Animation,
                                         "ID,ScriptName,FileName,Animation,SoundFile\n"
                                         "BattlePvp_01,DuelTheme,,0,\n") &&
                   testenv::AddTableRows(
                       CGameTable::s_gameTable.m_Soldier,
                       "ID,MoveID,IdleID,DispelID,AttReadyID,AttackID,GoneID,AttackEffID,AttHitEffectID,"
                       "AttEffectType,AttType,ArmsID\n"
                       "PvpNoReady,Cavalry0_Move,Cavalry0_Idle,Cavalry0_Dispel,,Cavalry0_Attack,Cavalry0_"
                       "Gone,"
                       ",,0,3,CavalryArm\n"
                       "PvpNoMove,NoSuchAnimation,Cavalry0_Idle,Cavalry0_Dispel,,Cavalry0_Attack,Cavalry0_"
                       "Gone,"
                       ",,0,3,CavalryArm\n");
        }();
        ASSERT_TRUE(rows);
        AddAtlas("BattleUI", {{"BattleFrameUp.png", kFrameW, kFrameUpH},
                              {"BattleFrameDown.png", 640, kFrameDownH},
                              {"BattleSkillName.png", 300, 60},
                              {"BattleSkillPanel.png", 500, 100},
                              {"BattleNormalBottom.png", 100, 100}});
        AddAtlas("SmallHeads", {{"SmallHead10001.png", kHeadW, kHeadH},
                                {"SmallHead10002.png", kHeadW, kHeadH},
                                {"SmallHead10004.png", kHeadW, kHeadH}});
        g_nowMs = 5000000;
        // The fake clock is set before any scene opens, so the frame-rate measurement starts from
        // a known time that only Step moves.
        clock_seam::SetTick(FakeTick);
        NewPvpManager::ResetStatics();
        LoginManager::s_cChangeScene = 0;
        // The music switch belongs to the global game state, so its old value is kept for
        // TearDown. It has to be on for the music check, and resetting the audio engine below
        // keeps a track of an earlier test from passing it.
        m_bMusicWasOn = GameInfo::s_gameInfo.m_audio.IsMusicOn();
        GameInfo::s_gameInfo.m_audio.SetMusicOn();
        engine::AudioEngine::getInstance().reset();
        // Slots 0, 2 and 4 hold generals with and without a skill level, slot 3 one the General table lacks.
        Team(0, "10001", 3);
        Team(2, "10002", 0);
        Team(3, "NoSuchGeneral", 1);
        Team(4, "10004", 1);
    }
    void TearDown() override {
        // The global team points into m_team, which dies with the fixture. Clearing the slots
        // keeps later tests from reading freed generals.
        for (SUserGeneralInfo*& g : GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral) g = nullptr;
        LoginManager::s_cChangeScene = 0;
        GameInfo::s_gameInfo.m_audio.SetMusic(m_bMusicWasOn);
        UiTest::TearDown();
        NewPvpManager::ResetStatics();
        clock_seam::SetTick(nullptr);
    }
    // Puts a general of the fixture into a global team slot by address, without a copy. Skill
    // level 0 stands for a general without a usable skill. The skill texts are the same for all,
    // so only the level decides whether a charge number and an explanation appear.
    void Team(int slot, const char* id, int skillLevel) {
        SUserGeneralInfo& g = m_team[slot];
        g.m_strGeneralId = id;
        g.m_nSkillLevel = skillLevel;
        g.m_strSkillTextPlain = "Skill";
        g.m_strSkillText = "does things";
        GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral[slot] = &g;
    }

    // The new scene is running only after a frame has been stepped. The duel layer is taken as the
    // last child, since the game layers hang on the same scene. The answer is null when another
    // scene runs, the scene is empty or the last child is of another type, so tests assert it
    // before going on.
    NewPvpSence* Open() {
        engine::Scene* scene = NewPvpSence::scene();
        engine::Director::getInstance().replaceScene(scene);
        testenv::StepFrames(1);
        return dynamic_cast<NewPvpSence*>(
            Running() == scene && !scene->getChildren().empty() ? scene->getChildren().back() : nullptr);
    }
    static engine::Scene* Running() { return engine::Director::getInstance().getRunningScene(); }
    // Frames at the rate, with the tick clock moving 1000 / fps ms before each.
    static void Step(int frames, float fps = 60) {
        for (int i = 0; i < frames; ++i) {
            g_nowMs += 1000.0 / fps;
            testenv::StepFrames(1, 1 / fps);
        }
    }
    // Read anew on each call and not kept in a variable, because the pointer becomes null once the
    // scene has gone.
    static NewPvpManager* M() { return NewPvpManager::s_pNewPvpManager; }

    SUserGeneralInfo m_team[SGameUserInfo::kTeamGenerals];
    bool m_bMusicWasOn = true;
};

TEST_F(NewDuelScene, BuildsTheBattleLayersAndFrameAndPlaysTheDuelMusic) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(M(), nullptr);
    // The layers are registered in a map under their priority, so two equal priorities would
    // silently share one entry. A set of ten shows that all are distinct.
    const std::set<int> priorities(std::begin(NewPvpManager::kLayerPriority),
                                   std::end(NewPvpManager::kLayerPriority));
    ASSERT_EQ(priorities.size(), 10u);
    ASSERT_EQ(NewPvpManager::s_mapLayer.size(), 10u);
    for (int i = 0; i < NewPvpManager::kLayers; ++i) {
        SCOPED_TRACE(NewPvpManager::kLayerPriority[i]);
        // The lookup inserts a null entry for a missing key, which is why the size is checked
        // before the loop and the pointer inside it.
        CCGameLayer* layer = NewPvpManager::s_mapLayer[NewPvpManager::kLayerPriority[i]];
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer, M()->GetLayer(i));
        EXPECT_EQ(layer->GetTouchPriority(), NewPvpManager::kLayerPriority[i]);
        EXPECT_EQ(layer->getParent(), Running());
        // The drawing order is the negated touch priority: the layer of 6000 gets -6000 and so
        // lies above that of 6200 at -6200.
        EXPECT_EQ(layer->getZOrder(), -NewPvpManager::kLayerPriority[i]);
    }
    EXPECT_EQ(NewPvpManager::s_stateAnime, NewPvpManager::kAnimeNotStarted);
    EXPECT_EQ(NewPvpManager::s_statePause, 0);
    EXPECT_FALSE(NewPvpManager::s_bSuccessStage);

    struct Piece {
        int piece;
        int layer;
        float y;
        bool mirrored;
    };
    // Positions are the centres of the pictures. The lower pieces touch the bottom edge at 120 / 2
    // = 60 and 80 / 2 = 40; the upper ones lie equally far from the top edge and are flipped to
    // face them.
    const Piece pieces[] = {
        {NewPvpManager::kFrameUp, 6000, kFrameUpH / 2, false},
        {NewPvpManager::kFrameDown, 6200, kFrameDownH / 2, false},
        {NewPvpManager::kFrameUpTop, 6000, kWinH - kFrameUpH / 2, true},
        {NewPvpManager::kFrameDownTop, 6200, kWinH - kFrameDownH / 2, true},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.piece);
        CCAnimeEx* frame = M()->GetFrame(p.piece);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetLayer(), NewPvpManager::s_mapLayer[p.layer]);
        EXPECT_FLOAT_EQ(frame->GetPositionX(), kWinW / 2);
        EXPECT_FLOAT_EQ(frame->GetPositionY(), p.y);
        ASSERT_NE(frame->GetSprite(), nullptr);
        EXPECT_EQ(frame->GetSprite()->isFlipY(), p.mirrored);
    }
    EXPECT_NE(engine::AudioEngine::getInstance().currentMusic().find("DuelTheme"), std::string::npos);
    EXPECT_TRUE(engine::AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(NewDuelScene, TheTeamStandsAsSkillButtonsBelowAndAsTheOpposingRowAbove) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(M(), nullptr);
    const float layoutH = kWinH * 0.84507f;  // every screen counts as tall
    // Offsets from the screen centre as parts of the frame width: slot 0 lies 600 * 0.425 = 255 to
    // the left, slot 4 175.8 to the right. The slots without a button keep their entries so that
    // the slot number stays the index.
    const float slotX[] = {-0.425f, -0.29f, -0.156f, 0.157f, 0.293f};
    struct Slot {
        int slot;
        float charge;  // 10 + level x 2 from the row's "10|2"; 1 without a skill level
        bool usable;
    };
    const Slot slots[] = {{0, 16, true}, {2, 1, false}, {4, 12, true}};
    for (int side = 0; side < NewPvpManager::kSides; ++side) {
        for (const Slot& s : slots) {
            SCOPED_TRACE(testing::Message() << "side " << side << " slot " << s.slot);
            CCBattleSkill* button = M()->GetSkillButton(side, s.slot);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetLayer(), NewPvpManager::s_mapLayer[NewPvpManager::kSkillLayerPriority]);
            EXPECT_FLOAT_EQ(button->GetPositionX(), kWinW / 2 + kFrameW * slotX[s.slot]);
            // The lower row is measured in the reduced layout height, the upper one in the full
            // window height. The fractions of a slot add up to 1 (0.0587 and 0.9413, 0.047 and
            // 0.953), so the rows mirror each other in proportion but not in exact distance. Slot
            // 0 stands a little further from its edge than the others.
            const float y = side == 0 ? layoutH * (s.slot == 0 ? 0.0587f : 0.047f)
                                      : kWinH * (s.slot == 0 ? 0.9413f : 0.953f);
            EXPECT_NEAR(button->GetPositionY(), y, 1e-3);
            EXPECT_FLOAT_EQ(button->GetSpriteScale().width, 0.8f);
            // Only a general with a skill takes touches: 0.8 of its picture.
            EXPECT_FLOAT_EQ(button->GetWidth(), s.usable ? kHeadW * 0.8f : 0);
            EXPECT_FLOAT_EQ(button->GetHeight(), s.usable ? kHeadH * 0.8f : 0);

            auto* general = dynamic_cast<PvpGeneralInfo*>(button->GetGeneralInfo());
            ASSERT_NE(general, nullptr);
            // Both rows are built from the same team, so the ids agree and the turn id is what
            // tells the sides apart.
            EXPECT_EQ(general->GetTurnID(), side);
            EXPECT_EQ(general->GetGeneralID(), m_team[s.slot].m_strGeneralId);
            // Charge and maximum are equal from the start: level 3 gives 10 + 3 * 2 = 16, level 1
            // gives 12.
            EXPECT_FLOAT_EQ(general->GetPower(), s.charge);
            EXPECT_FLOAT_EQ(general->GetMaxPower(), s.charge);
            EXPECT_EQ(general->IsSkillUsable(), s.usable);
            EXPECT_EQ(general->GetSkillManager(), nullptr);  // no fight: nothing could launch
            // The charge number and the explanation exist only for a general with a skill.
            EXPECT_EQ(general->GetPowerNum() != nullptr, s.usable);
            EXPECT_EQ(general->GetSkillContent() != nullptr, s.usable);
        }
        // Empty slots and generals the General table lacks get neither a record nor a button.
        EXPECT_EQ(M()->GetSkillButton(side, 1), nullptr);
        EXPECT_EQ(M()->GetSkillButton(side, 3), nullptr);
    }
    // Three usable slots on two sides; the empty slot and the unknown general add nothing to the
    // list.
    EXPECT_EQ(M()->GetGenerals().size(), 6u);

    // Holding a skill button shows its explanation, and letting go hides it; nothing launches.
    CCBattleSkill* button = M()->GetSkillButton(0, 0);
    const float x = button->GetPositionX(), y = button->GetPositionY();
    Touch(0, x, y);
    EXPECT_EQ(button->GetTouchState(), CCBattleSkill::kTouchShowingContent);
    EXPECT_TRUE(button->GetGeneralInfo()->GetSkillContent()->IsShown());
    // The state is read one frame after the release. The charge is still the full 16 afterwards,
    // which shows that the press spent nothing.
    Touch(2, x, y);
    Step(1);
    EXPECT_EQ(button->GetTouchState(), CCBattleSkill::kTouchIdle);
    EXPECT_FALSE(button->GetGeneralInfo()->GetSkillContent()->IsShown());
    EXPECT_FLOAT_EQ(button->GetGeneralInfo()->GetPower(), 16);
}

TEST_F(NewDuelScene, MeasuresTheFrameRateOverEightOneSecondSamples) {
    ASSERT_NE(Open(), nullptr);
    // The ring starts filled with the nominal rate, so the average is valid from the first frame
    // and the ratio is 1.
    ASSERT_EQ(NewPvpManager::s_vecTick, std::vector<int>(8, CCAnimeEx::s_fps));
    EXPECT_FLOAT_EQ(NewPvpManager::GetRateFPS(), 1);
    // One second at 30 frames a second: one sample of 30 among seven of the nominal 60.
    Step(29, 30);
    EXPECT_FLOAT_EQ(CCAnimeEx::s_tickCount, 60);
    Step(1, 30);
    EXPECT_EQ(NewPvpManager::s_vecTick[0], 30);
    EXPECT_EQ(NewPvpManager::s_vecIndex, 1);
    // (30 + 420) / 8 = 56.25: one slow second moves the average by an eighth of the difference, so
    // a short stutter hardly changes the battle speed.
    EXPECT_FLOAT_EQ(CCAnimeEx::s_tickCount, (30 + 7 * 60) / 8.0f);
    // Seven seconds more fill the ring: the measured rate is 30, battle timers run twice as fast.
    Step(7 * 30, 30);
    // The eighth sample goes into the last place and the index wraps to 0, where the oldest sample
    // would be replaced next.
    EXPECT_EQ(NewPvpManager::s_vecIndex, 0);
    EXPECT_FLOAT_EQ(CCAnimeEx::s_tickCount, 30);
    EXPECT_FLOAT_EQ(NewPvpManager::GetRateFPS(), 0.5f);
    // The speed is divided by the rate ratio: 3 / 0.5 = 6, so at half the frames each one moves
    // twice as far and the distance per second stays the same.
    EXPECT_FLOAT_EQ(NewPvpManager::GetSpeedOfRateFPS(3), 6);
}

TEST_F(NewDuelScene, NothingLeavesUntilTheFlagThenTheTransitionOpensASecondLater) {
    NewPvpSence* sence = Open();
    ASSERT_NE(sence, nullptr);
    // Five seconds without the flag, well beyond the one-second delay, so a scene that left by its
    // own timer would be noticed.
    Step(5 * 60);
    EXPECT_EQ(Running()->getName(), "NewPvpSence");
    EXPECT_EQ(sence->GetEndState(), NewPvpSence::kEndRunning);

    NewPvpManager::s_bChangeScene = true;
    // The flag is picked up on the next frame, which only starts the countdown; the scene keeps
    // running meanwhile.
    Step(1);
    EXPECT_EQ(sence->GetEndState(), NewPvpSence::kEndLeaving);
    Step(55);  // about 0.93 s after the flag
    EXPECT_EQ(Running()->getName(), "NewPvpSence");
    EXPECT_NE(M(), nullptr);
    // Now 66 frames or 1.1 s after the flag, past the delay. The scene pointer is not used from
    // here on, because the object has gone with its scene.
    Step(10);  // the scene has gone with its frame
    EXPECT_EQ(M(), nullptr);
    // The flag is static and would outlive the scene, so it must be cleared for a duel opened
    // later not to leave at once. The destination stays behind in LoginManager.
    EXPECT_FALSE(NewPvpManager::s_bChangeScene);
    EXPECT_TRUE(NewPvpManager::s_mapLayer.empty());
    EXPECT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneMainMenu);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->getName(), "LoadChangeScene");
}

// The other way out: the scene is replaced from outside, with no flag and no delay. The statics
// must be cleared here too, or the map would keep pointers to layers that went with the scene.
TEST_F(NewDuelScene, AReplacedSceneTakesItsManagerAndStaticsWithIt) {
    ASSERT_NE(Open(), nullptr);
    Step(3);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    Step(2);
    EXPECT_EQ(M(), nullptr);
    EXPECT_TRUE(NewPvpManager::s_mapLayer.empty());
}

TEST_F(NewDuelScene, PausesTheAnimationsOfAllOrOneRegisteredLayer) {
    ASSERT_NE(Open(), nullptr);
    // Counts over the static map and not over the manager's own list, since the pause calls work
    // on the registered layers.
    auto paused = [] {
        int n = 0;
        for (const auto& entry : NewPvpManager::s_mapLayer) n += entry.second->IsPaused() ? 1 : 0;
        return n;
    };
    NewPvpManager::AnimesPause();
    EXPECT_EQ(paused(), 10);
    NewPvpManager::AnimesGoOn();
    EXPECT_EQ(paused(), 0);
    // A layer stands for the registered layer of its priority.
    NewPvpManager::AnimesPauseLayer(M()->GetLayer(4));
    EXPECT_EQ(paused(), 1);
    EXPECT_TRUE(NewPvpManager::s_mapLayer[NewPvpManager::kLayerPriority[4]]->IsPaused());
    // A null layer is ignored: the count stays at 1, so it neither pauses everything nor lifts the
    // pause set just before.
    NewPvpManager::AnimesPauseLayer(nullptr);
    EXPECT_EQ(paused(), 1);
}

// Needs no duel scene: the animations get a layer of their own, and the soldier rows come from the
// sample tables and from the two rows added in SetUp.
TEST_F(NewDuelScene, SoldierAnimationsComeFromTheRowsTheSoldierRowNames) {
    CCGameLayer* layer = CCGameLayer::create(100, nullptr);
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* soldier;
        bool built;
        bool ready;
    };
    const Case cases[] = {
        {"Cavalry0", true, true},
        {"PvpNoReady", true, false},  // the attack-ready animation is optional
        {"PvpNoMove", false, false},  // a required animation row is missing
        {"NoSuchSoldier", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soldier);
        // A fresh soldier for each case; its animations are held by reference and must not be used
        // beyond the loop body.
        PvpSoldierInfo soldier;
        PvpSoldierAnimes& animes = soldier.GetAnimes();
        EXPECT_EQ(animes.Init(layer, c.soldier, 7), c.built);
        soldier.Run();  // does nothing
        // A failed build leaves no root behind, so a missing required row does not give a
        // half-built soldier. The other checks need the animations and are skipped.
        if (!c.built) {
            EXPECT_EQ(animes.GetRoot(), nullptr);
            continue;
        }
        EXPECT_EQ(animes.GetValue(), 7);
        EXPECT_FLOAT_EQ(animes.GetAttTime(), 8);  // twice the attack's four frames
        for (const char* key : {PvpSoldierAnimes::kMove, PvpSoldierAnimes::kIdle, PvpSoldierAnimes::kAttack,
                                PvpSoldierAnimes::kGone, PvpSoldierAnimes::kDispel})
            EXPECT_NE(animes.GetAnime(key), nullptr) << key;
        EXPECT_EQ(animes.GetAnime(PvpSoldierAnimes::kAttReady) != nullptr, c.ready);
        ASSERT_NE(animes.GetAnime(PvpSoldierAnimes::kMove), nullptr);
        // PvpNoReady names the same move row as Cavalry0, so both cases expect the same four
        // frames. They show that the names come from the animation row and not from the soldier's
        // id.
        EXPECT_EQ(animes.GetAnime(PvpSoldierAnimes::kMove)->GetFrameNames(),
                  (std::vector<std::string>{"Cavalry0_move_1.png", "Cavalry0_move_2.png",
                                            "Cavalry0_move_3.png", "Cavalry0_move_4.png"}));
        animes.StopAll();
        animes.ClearAll();
        EXPECT_EQ(animes.GetRoot(), nullptr);
        EXPECT_EQ(animes.GetAnime(PvpSoldierAnimes::kMove), nullptr);
        // Built again, it is freed with its soldier.
        EXPECT_TRUE(animes.Init(layer, c.soldier, 0));
    }
}

}  // namespace
