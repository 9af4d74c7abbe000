// The duel replay: its storyboard, the sequencer's step rule, skip, replay, the fast button, the banner,
// leaving, and the layers' fighters, portraits, health bars and end panels. Frames are stepped at a fixed
// rate; generals come from a small filler, with pictures from a test atlas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "battle/hud/CBattleVeil.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "pvp/replay/BattlePlayer.h"
#include "pvp/replay/CBattleInfo.h"
#include "pvp/replay/CBattleLayer.h"
#include "pvp/replay/CBattleRole.h"
#include "pvp/replay/CPVPScene.h"
#include "pvp/replay/CPopLayer.h"
#include "pvp/replay/CUILayer.h"
#include "pvp/PVPInfoManager.h"
#include "pvp/replay/PVPManager.h"
#include "scenes/LoginManager.h"
#include "support/UiTest.h"

namespace {

// Stands in for the general tables: it reads only the id and fills in the rest. An unknown id
// answers false and leaves the general untouched. The picture name is built from the id, so id 2
// needs Pic2.png in the DuelTest atlas.
bool Fill(SUserGeneralInfo* g) {
    static const std::map<std::string, int> kHp = {{"1", 1000}, {"2", 500}, {"3", 300}};
    const auto it = kHp.find(g->m_strGeneralId);
    if (it == kHp.end()) return false;
    g->m_fLevelAttack = 100;
    g->m_fLevelHp = static_cast<float>(it->second);
    g->m_byStar = 3;
    g->m_strName = "General" + g->m_strGeneralId;
    g->m_resImage.m_strPlist = "DuelTest";
    g->m_resImage.m_strFrame = "Pic" + g->m_strGeneralId + ".png";
    return true;
}

// Sets only what a duel record carries for these tests; attack, health, name and picture come from
// Fill, so the id must be one that it knows.
SDuelGeneralInfo Gen(const char* id) {
    SDuelGeneralInfo g;
    g.m_strGeneralId = id;
    g.m_byLevel = 1;
    return g;
}

// result, first attacker (1 the player), the two general indexes, attacks and criticals of each side.
SDuelFightInfo Round(uint8_t result, uint8_t first, uint8_t own, uint8_t opp, uint16_t ownAtt,
                     uint16_t oppAtt, uint16_t ownCrit = 0, uint16_t oppCrit = 0) {
    SDuelFightInfo f;
    // In these tests 0 is a draw, 1 a round won by the player and 2 a round won by the opponent.
    f.m_byResult = result;
    f.m_byFirst = first;
    f.m_byOwnIndex = own;
    f.m_byOppIndex = opp;
    f.m_usOwnAttacks = ownAtt;
    f.m_usOppAttacks = oppAtt;
    f.m_usOwnCriticals = ownCrit;
    f.m_usOppCriticals = oppCrit;
    return f;
}

// The duel's outcome is passed apart from the rounds, so a test can make the two disagree. By
// default one general of the player's meets two opponents, which leaves an opponent in reserve
// after a single round.
SUserSeizeFight Fight(std::vector<SDuelFightInfo> rounds, bool won,
                      std::vector<SDuelGeneralInfo> own = {Gen("1")},
                      std::vector<SDuelGeneralInfo> opp = {Gen("2"), Gen("3")}) {
    SUserSeizeFight f;
    f.m_byWon = won ? 1 : 0;
    f.m_vecOwn = std::move(own);
    f.m_vecOpponent = std::move(opp);
    f.m_vecFight = std::move(rounds);
    f.m_strOppName = "Rival";
    f.m_byOppLevel = 12;
    return f;
}

float TimeScale() {
    return engine::Director::getInstance().getScheduler()->getTimeScale();
}

class Replay : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddAtlas("DuelTest", {{"Pic1.png", 200, 300}, {"Pic2.png", 210, 300}, {"Pic3.png", 220, 300}});
        AddAtlas("MainDuelPvp", {{"BattleVictoryPanel.png", 400, 200},
                                 {"BattleVictoryLeft.png", 200, 100},
                                 {"BattleVictoryRightVictory.png", 200, 100},
                                 {"BattleLosePanel.png", 400, 200},
                                 {"BattleLoseLeft.png", 200, 100},
                                 {"BattleLoseRightLose.png", 200, 100},
                                 {"DuelFrameBlood.png", 120, 12},
                                 {"DuelFrameRightPng.png", 300, 400},
                                 {"DuelFrameBottom.png", 300, 250},
                                 {"DuelPvpAttack1.png", 50, 50},
                                 {"DuelPvpAttack2.png", 50, 50},
                                 {"DuelOneKillWord1.png", 50, 50}});
        // TearDown releases the manager together with these hooks, so they are set afresh for each
        // test and before Open builds a scene from the record.
        PVPInfoManager::Instance()->SetGeneralFiller(Fill);
        // A constant source makes the random picks the same on every run; the step counts and the
        // replays of one record depend on that.
        PVPInfoManager::Instance()->SetRandomSource([] { return 0u; });
        // The scheduler is shared through the director, and a scale left over from elsewhere would
        // alter all the frame counts measured here.
        engine::Director::getInstance().getScheduler()->setTimeScale(1);
    }
    void TearDown() override {
        engine::Director::getInstance().getScheduler()->setTimeScale(1);
        GameInfo::s_gameInfo.m_userInfo.m_seizeFight = SUserSeizeFight();
        GameInfo::s_gameInfo.m_sBattleResult = 0;
        LoginManager::s_cChangeScene = 0;
        // The base teardown comes before the three releases, so whatever it takes down can still
        // reach the singletons.
        UiTest::TearDown();
        BattlePlayer::Release();
        PVPManager::Release();
        PVPInfoManager::Release();
    }

    // The scene takes no arguments, so the record has to be in the global user info before create.
    // The one frame lets the director switch scenes, which means that the replay is already under
    // way when this returns. On failure it answers null and m_replay keeps its old value.
    CPVPScene* Open(const SUserSeizeFight& fight) {
        GameInfo::s_gameInfo.m_userInfo.m_seizeFight = fight;
        CPVPScene* scene = CPVPScene::create();
        if (!scene) return nullptr;
        engine::Director::getInstance().replaceScene(scene);
        testenv::StepFrames(1);
        m_replay = scene;
        return scene;
    }
    BattlePlayer* P() const { return BattlePlayer::Instance(); }
    // This and the next helper go through m_replay, so they need a successful Open first and a
    // scene that has not been left.
    CUILayer* UI() const { return m_replay->getUILayer(); }
    CBattleLayer* L() const { return m_replay->getBattleLayer(); }
    bool Shown(int item) const { return UI()->getItem(item)->isVisible(); }
    // Activates the item directly, with no touch and no look at visibility, so a test can also
    // press a button that is hidden at that moment.
    void Press(int item) { UI()->getItem(item)->activate(); }

    // Steps frames until the replay has ended; answers the frames it took (or -1 past the limit), and the
    // steps seen at the end of each frame, in order.
    int RunToEnd(int limit, std::vector<int>* seen = nullptr) {
        for (int f = 1; f <= limit; ++f) {
            testenv::StepFrames(1);
            const int step = P()->getCurrentStep();
            // Repeats are folded, so a step held for many frames is listed once, and a step that
            // passes within a frame is not listed at all. The closing -1 is added before the
            // return, so a finished run ends with it.
            if (seen && (seen->empty() || seen->back() != step)) seen->push_back(step);
            if (step < 0) return f;
        }
        return -1;
    }
    // The step is tested before a frame is spent, so asking for the current step costs nothing.
    // Only steps that are still held at the end of a frame can be found; asking for one that
    // passes at once runs into the limit.
    bool RunToStep(int step, int limit = 2000) {
        for (int f = 0; f < limit; ++f) {
            if (P()->getCurrentStep() == step) return true;
            testenv::StepFrames(1);
        }
        return false;
    }
    void ExpectEnded() {
        EXPECT_EQ(P()->getCurrentStep(), -1);
        EXPECT_FALSE(Shown(CUILayer::kItemFast));
        EXPECT_FALSE(Shown(CUILayer::kItemFastOn));
        EXPECT_FALSE(Shown(CUILayer::kItemSkip));
        EXPECT_TRUE(Shown(CUILayer::kItemReplay));
        EXPECT_TRUE(Shown(CUILayer::kItemExit));
        EXPECT_FLOAT_EQ(TimeScale(), 1);
    }

    // A borrowed pointer to the scene that Open gave to the director; it must not be used after
    // that scene has been replaced.
    CPVPScene* m_replay = nullptr;
};

TEST_F(Replay, ARoundOfOneAttackTakesNineStepsAndEndsAfterItsHeldActions) {
    struct Case {
        const char* name;
        SDuelFightInfo round;
        // Entry s - 1 holds the number of calls bound to step s, since steps count from 1.
        std::vector<size_t> callsPerStep;
    };
    // The three kinds differ only in steps 4 and 5. A critical adds a fifth call to the hit, while
    // a slay has two calls in the attack and three in the hit.
    const Case cases[] = {
        // versus, hide versus, start, attack, hit, attack end, die + kill effect, fight end, end
        {"normal", Round(0, 1, 0, 0, 1, 0), {1, 1, 1, 1, 4, 1, 2, 1, 1}},
        {"critical", Round(0, 1, 0, 0, 0, 0, 1), {1, 1, 1, 1, 5, 1, 2, 1, 1}},
        {"slay", Round(1, 1, 0, 0, 1, 0), {1, 1, 1, 2, 3, 1, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(Fight({c.round}, true)), nullptr);
        ASSERT_EQ(P()->getStepCount(), 9);
        for (int s = 1; s <= 9; ++s)
            EXPECT_EQ(P()->getTargets(s).size(), c.callsPerStep[s - 1]) << "step " << s;
        EXPECT_EQ(P()->getTargets(9).front(), PVPManager::Instance());
        // Steps that report at once (hide versus, start) pass within the frame; the others hold.
        std::vector<int> seen = {P()->getCurrentStep()};
        const int frames = RunToEnd(600, &seen);
        // Step 9 is missing as well: it ends the replay in the frame in which it is reached, so
        // the frame closes on -1.
        EXPECT_EQ(seen, (std::vector<int>{1, 4, 5, 6, 7, 8, -1}));
        // 1.4 s versus, 0.5 s lunge, 1 s for the rising number, 0.5 s pause, 0.5 s fall, 1 s pause.
        EXPECT_GE(frames, 4.9 * 60);
        // The parts add up to 4.9 s, or 294 frames. The upper bound of 312 leaves 18 frames for
        // steps that can only change on a frame boundary.
        EXPECT_LE(frames, 5.2 * 60);
        ExpectEnded();
    }
}

TEST_F(Replay, TheStalemateFormRunsForEveryRoundAndShowsEachRoundsFirstAttack) {
    std::vector<SDuelFightInfo> rounds;
    // The winner alternates, but each round has two attacks by the player and one by the opponent;
    // these three give the three hurt numbers in the step list.
    for (int r = 0; r < 10; ++r) rounds.push_back(Round(r % 2 ? 2 : 1, 1, 0, 0, 2, 1));
    ASSERT_NE(Open(Fight(rounds, false)), nullptr);
    const PVPInfoManager* model = PVPInfoManager::Instance();
    ASSERT_TRUE(model->isStalemate(0));
    // Per round: versus, hide, run, stalemate effect, two shakes, 3 hurt numbers, run back, attack end, die,
    // fight end.
    ASSERT_EQ(P()->getStepCount(), 10 * 13 + 1);
    EXPECT_EQ(P()->getTargets(3).size(), 2u);  // both fighters run in one step
    // The defender is the side opposite to whoever makes the first attack of the first round,
    // hence the negation.
    CBattleRole* defender = L()->getRole(!model->isSelfAttack(0, 0));
    ASSERT_TRUE(RunToStep(7));
    EXPECT_EQ(defender->getHurtNumber()->getString(), std::to_string(model->getHurtValue(0, 0)));
    ASSERT_TRUE(RunToStep(8));
    // Step 8 is the second hurt number, yet the value is still that of attack 0: the form repeats
    // the round's first attack and does not move on to the next one.
    EXPECT_EQ(defender->getHurtNumber()->getString(), std::to_string(model->getHurtValue(0, 0)));
    // Every held step of the later rounds is reached, in order: none is passed over by a second report of the
    // running pair.
    std::vector<int> seen;
    int last = P()->getCurrentStep();
    bool ordered = true;
    for (int f = 0; f < 20000 && P()->getCurrentStep() > 0; ++f) {
        testenv::StepFrames(1);
        const int step = P()->getCurrentStep();
        // The end value -1 is left out of the comparison; otherwise finishing normally would count
        // as a step backwards.
        if (step > 0 && step < last) ordered = false;
        if (step > 0) last = step;
        if (step > 0 && (seen.empty() || seen.back() != step)) seen.push_back(step);
    }
    EXPECT_TRUE(ordered);
    for (int r = 1; r < 10; ++r) {
        // A round takes 13 steps, so round r starts at 1 + 13r. For r = 1 that is 14, and the
        // offsets below ask for the run at 16, the hurt numbers at 20 to 22, and the attack end,
        // fall and fight end at 24 to 26.
        const int s = 1 + 13 * r;
        for (int held : {s + 2, s + 6, s + 7, s + 8, s + 10, s + 11, s + 12})
            EXPECT_NE(std::find(seen.begin(), seen.end(), held), seen.end()) << "step " << held;
    }
    ExpectEnded();
}

TEST_F(Replay, SkipAtAnyStepEndsAtOnceAndReplayStartsAgainFromStepOne) {
    const SUserSeizeFight fight =
        Fight({Round(1, 1, 0, 0, 2, 1, 1), Round(2, 0, 0, 1, 1, 1)}, false, {Gen("1")}, {Gen("2"), Gen("3")});
    ASSERT_NE(Open(fight), nullptr);
    const int last = P()->getStepCount();
    std::vector<int> held;
    {
        // Open has already stepped a frame, so the list starts with step 1 by hand. This first
        // full run finds out which steps hold, and the loop below then skips from each of them.
        std::vector<int> seen = {1};
        ASSERT_GT(RunToEnd(3000, &seen), 0);
        for (int s : seen)
            if (s > 0) held.push_back(s);
    }
    ASSERT_GE(held.size(), 8u);
    for (int step : held) {
        SCOPED_TRACE(step);
        Press(CUILayer::kItemReplay);
        // No frame is stepped between the press and this check, so the restart has to happen
        // inside the button's handling.
        EXPECT_EQ(P()->getCurrentStep(), 1);
        EXPECT_EQ(PVPManager::Instance()->getRound(), 0);
        // The step is reached again because the same record and the constant random source give
        // the same storyboard.
        ASSERT_TRUE(RunToStep(step));
        Press(CUILayer::kItemSkip);
        ExpectEnded();
        EXPECT_TRUE(UI()->getBanner(false)->isVisible());
        // Nothing of the skipped step carries on.
        testenv::StepFrames(180);
        // Three seconds have gone by, long enough for a leftover action of the skipped step to
        // report and wrongly set the sequence going again.
        EXPECT_EQ(P()->getCurrentStep(), -1);
        EXPECT_LT(step, last + 1);
    }
    // A replay resets both fighters.
    Press(CUILayer::kItemReplay);
    // The last skip came late in the duel, with health lost and a general down, so these starting
    // values show that the replay restores them.
    for (bool own : {true, false}) {
        CBattleRole* role = L()->getRole(own);
        EXPECT_FLOAT_EQ(role->getHpBar()->getPercentage(), 100);
        EXPECT_EQ(role->getPicture()->getOpacity(), 255);
        EXPECT_EQ(role->getPicture()->getPosition(), CBattleRole::kPicturePoint);
        EXPECT_FALSE(role->getHurtNumber()->isVisible());
        EXPECT_EQ(L()->getInfo(own)->getName(0)->getColor(), CBattleInfo::COL_ALIVE);
    }
    EXPECT_TRUE(Shown(CUILayer::kItemSkip));
    EXPECT_FALSE(Shown(CUILayer::kItemReplay));
    EXPECT_FALSE(UI()->getBanner(false)->isVisible());
}

TEST_F(Replay, TheFastButtonTogglesFiveTimesAndBackAndEndAndReplaySetOne) {
    ASSERT_NE(Open(Fight({Round(0, 1, 0, 0, 1, 0)}, true)), nullptr);
    Press(CUILayer::kItemFast);
    EXPECT_FLOAT_EQ(TimeScale(), 5);
    EXPECT_TRUE(Shown(CUILayer::kItemFastOn));
    EXPECT_FALSE(Shown(CUILayer::kItemFast));
    Press(CUILayer::kItemFastOn);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_TRUE(Shown(CUILayer::kItemFast));
    EXPECT_FALSE(Shown(CUILayer::kItemFastOn));

    // Five times as fast: the 4.9 s round takes about a second.
    Press(CUILayer::kItemFast);
    const int frames = RunToEnd(600);
    // 4.9 s at five times the speed is 0.98 s, about 59 frames. Each frame now covers five times
    // as much replay time, so waiting for a frame boundary at each held step costs more; the upper
    // bound of 78 allows for it.
    EXPECT_GE(frames, 0.9 * 60);
    EXPECT_LE(frames, 1.3 * 60);
    // This includes the time scale, so it also shows that reaching the end switches the fast mode
    // off without a press.
    ExpectEnded();

    Press(CUILayer::kItemReplay);
    Press(CUILayer::kItemFast);
    // Pressed in the middle of a fast replay, when this button is hidden: restarting must bring
    // back both the normal speed and the normal button.
    Press(CUILayer::kItemReplay);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_TRUE(Shown(CUILayer::kItemFast));
    EXPECT_FALSE(Shown(CUILayer::kItemFastOn));
}

TEST_F(Replay, TheVictoryBannerFollowsTheDuelFlagNotTheLastRound) {
    struct Case {
        const char* name;
        bool won;
        uint8_t lastResult;
    };
    // In both cases the flag and the last round contradict each other, so a banner chosen from the
    // round's result would fail here.
    for (const Case& c : {Case{"won, last round lost", true, 2}, Case{"lost, last round won", false, 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(Fight({Round(c.lastResult, 1, 0, 0, 1, 1)}, c.won)), nullptr);
        EXPECT_FALSE(UI()->getBanner(true)->isVisible());
        EXPECT_FALSE(UI()->getBanner(false)->isVisible());
        Press(CUILayer::kItemSkip);
        EXPECT_EQ(UI()->getBanner(true)->isVisible(), c.won);
        EXPECT_EQ(UI()->getBanner(false)->isVisible(), !c.won);
        EXPECT_TRUE(UI()->getBanner(c.won)->m_bPlaying);
    }
}

TEST_F(Replay, ARecordWithoutGeneralsOnASideEndsAtOnce) {
    for (bool ownEmpty : {true, false}) {
        SCOPED_TRACE(ownEmpty ? "no own general" : "no opponent");
        SUserSeizeFight fight = Fight({Round(1, 1, 0, 0, 1, 0)}, false);
        (ownEmpty ? fight.m_vecOwn : fight.m_vecOpponent).clear();
        ASSERT_NE(Open(fight), nullptr);
        // The single frame inside Open is all the time the replay gets, although the record still
        // lists a round.
        ExpectEnded();
        EXPECT_TRUE(UI()->getBanner(false)->isVisible());
        testenv::StepFrames(60);
        EXPECT_EQ(P()->getCurrentStep(), -1);
    }
}

TEST_F(Replay, LeavingWaitsForTheNextFrameAndOpensTheDuelMenuThroughTheTransition) {
    ASSERT_NE(Open(Fight({Round(0, 1, 0, 0, 1, 0)}, true)), nullptr);
    // The exit button is shown once the replay has ended, so the skip brings the scene to that
    // state.
    Press(CUILayer::kItemSkip);
    const size_t children = m_replay->getChildrenCount();
    Press(CUILayer::kItemExit);
    Press(CUILayer::kItemExit);  // a second press before the leave changes nothing
    // Nothing is removed from inside the button's handling.
    EXPECT_EQ(m_replay->getChildrenCount(), children);
    EXPECT_NE(GameInfo::s_gameInfo.m_sBattleResult, PVPManager::kSceneEntryDuel);
    // The leave takes two frames: the first sets the entry and the target scene, and the second
    // makes the transition scene the running one.
    testenv::StepFrames(1);
    EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, PVPManager::kSceneEntryDuel);
    EXPECT_EQ(LoginManager::s_cChangeScene, LoginManager::kSceneMainMenu);
    testenv::StepFrames(1);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getName(), "LoadChangeScene");
    // The replay scene has been replaced, so the pointer is dropped before a helper can follow it.
    m_replay = nullptr;
}

TEST_F(Replay, ADrawnRoundFellsThePlayersGeneralAndCountsAsADefeatForBoth) {
    ASSERT_NE(Open(Fight({Round(0, 1, 0, 0, 1, 0)}, false)), nullptr);
    ASSERT_TRUE(RunToStep(8));  // fight end: the fall and the kill effect are over
    EXPECT_EQ(L()->getRole(true)->getPicture()->getOpacity(), 0);
    EXPECT_EQ(L()->getRole(false)->getPicture()->getOpacity(), 255);
    // The kill effect stands at the opponent's place, on the side that is still up, and not where
    // the general fell.
    EXPECT_EQ(L()->getEffect(CBattleLayer::kTagKill)->getPosition(), L()->getRolePoint(false));
    EXPECT_EQ(L()->getInfo(true)->getName(0)->getColor(), CBattleInfo::COL_DEAD);
    EXPECT_EQ(L()->getInfo(false)->getName(0)->getColor(), CBattleInfo::COL_ALIVE);
    // The opponent's name turns to the dead colour only between the fight end step and the end of
    // the replay; the second opponent did not fight and stays alive.
    ASSERT_GT(RunToEnd(300), 0);
    EXPECT_EQ(L()->getInfo(true)->getName(0)->getColor(), CBattleInfo::COL_DEAD);
    EXPECT_EQ(L()->getInfo(false)->getName(0)->getColor(), CBattleInfo::COL_DEAD);
    EXPECT_EQ(L()->getInfo(false)->getName(1)->getColor(), CBattleInfo::COL_ALIVE);
}

TEST_F(Replay, APortraitStaysForAGeneralWhoFightsOnAndANewOneSlidesIn) {
    // The player's general wins the first round and fights the opponent's second general next.
    ASSERT_NE(Open(Fight({Round(1, 1, 0, 0, 1, 0), Round(2, 0, 0, 1, 0, 1)}, false)), nullptr);
    CPopLayer* pop = m_replay->getPopLayer();
    const float winW = kWinW;
    // First round: both slide in from outside the window.
    EXPECT_LT(pop->getPortrait(true)->getPositionX(), pop->getTarget(true).x);
    EXPECT_GT(pop->getPortrait(false)->getPositionX(), pop->getTarget(false).x);
    // A round of one attack takes eight steps without the closing one, so the second round begins
    // at step 9.
    ASSERT_TRUE(RunToStep(9));  // the second round's versus
    EXPECT_FLOAT_EQ(pop->getPortrait(true)->getPositionX(), pop->getTarget(true).x);
    EXPECT_GT(pop->getPortrait(false)->getPositionX(), pop->getTarget(false).x);
    EXPECT_LE(pop->getPortrait(false)->getPositionX(), winW + CPopLayer::kOffScreen);
    // Half a second is enough for the new portrait to arrive, while the step is still the versus.
    testenv::StepFrames(30);
    EXPECT_FLOAT_EQ(pop->getPortrait(false)->getPositionX(), pop->getTarget(false).x);
    EXPECT_TRUE(pop->getPortrait(true)->isVisible());
}

TEST_F(Replay, TheHealthBarStaysWithinZeroAndAHundredPercent) {
    // The fighter is built alone, without a picture or a replay, and put into the base fixture's
    // scene so that its actions run.
    CBattleRole* role = CBattleRole::create(CBattleRole::kRight, "x", 1, nullptr);
    ASSERT_NE(role, nullptr);
    m_scene->addChild(role);
    const struct {
        // The fraction is the health that remains, so 0.5 gives 50 percent. 1.7 and -0.3 are cut
        // to the ends of the range, and NaN, which fails every ordered comparison, has to end at
        // 0. The final 1 shows that the bar still works after it.
        float fraction, percent;
    } cases[] = {{0.5f, 50}, {1.7f, 100}, {-0.3f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        role->ReduceHp(c.fraction);
        // The bar gets a third of a second to reach its new value before it is read.
        testenv::StepFrames(20);
        EXPECT_FLOAT_EQ(role->getHpBar()->getPercentage(), c.percent);
    }
    // The bar itself refuses values outside its range.
    role->getHpBar()->setPercentage(250);
    EXPECT_FLOAT_EQ(role->getHpBar()->getPercentage(), 100);
}

}  // namespace
