// The battle HUD in a running battle: what the player side's death brings, the grade and the automatic leave
// of the win frame, the press model of the battle buttons through the game layers' dispatch, the auto
// button's lock and stored switch, and the time warning of the win-condition panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleCheck.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/StateClearType3.h"
#include "battle/StateClearType5.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/board/DispelManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/CBattleVeil.h"
#include "battle/hud/CCBattleButtonAuto.h"
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"
#include "battle/hud/CCBattleWinCondition.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "battle/player/PlayerInfo.h"
#include "battle/player/PlayerStateInfo.h"
#include "engine/GLState.h"
#include "engine/Node.h"
#include "battle/enemy/EnemyNumberCombo.h"
#include "battle/hud/frames/CCBattleExitFrame.h"
#include "battle/hud/frames/CCBattleFailedFrameEx.h"
#include "battle/hud/frames/CCBattlePauseFrame.h"
#include "ui/CCTransform.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "foundation/CCGameConfig.h"
#include "model/GameInfo.h"
#include "battle/player/PlayerFixture.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

// Goes through the static manager because the tests here use different fixtures. Call it only
// while a battle is open, since the manager pointer is followed without a check.
BattleUIManager* Hud() {
    return BattleManager::s_pBattleManager->GetBattleUIManager();
}

class HudDeath : public PlayerTest {};

// One way to die and what must come of it; the expectations are read one frame after the HP has
// gone to 0.
struct DeathCase {
    const char* name;
    // Runs on the freshly reset player of an open battle, before the HP is taken. It gets the
    // fixture as an argument so that the table can call Passive and Status2 on it.
    std::function<void(PlayerTest&)> setUp;
    float hpAfter;  // HP once the death has been dealt with
    bool revived;   // invincible for three seconds
    bool frame;     // the no-revive frame shows
    float healed;   // what the battle statistics count as healed (the tutorial's refill is no heal)
};

// Kills the player once per rule and checks HP, healing statistics, invincibility and the
// no-revive frame together, so a death that is answered by two rules, or by the wrong one, shows
// in at least one of them.
TEST_F(HudDeath, TheFirstRuleThatAppliesDecidesWhatADeathBrings) {
    // Shares are in ten-thousandths of the maximum of 1000 HP: "10000|5000" is a rate of 10000 and
    // a share of 5000, so 1000 * 5000 / 10000 = 500 HP. With a rate of 1 the same passive does not
    // fire and the death stands.
    const std::vector<DeathCase> cases = {
        {"tutorial refill", [](PlayerTest&) { BattleManager::s_stageID = "s10001-7"; }, 1000, true, false, 0},
        {"revive passive: half the maximum", [](PlayerTest& t) { t.Passive("9001", "10000|5000"); }, 500,
         true, false, 500},
        {"revive passive that never passes", [](PlayerTest& t) { t.Passive("9001", "1|5000"); }, 0, false,
         true, 0},
        {"revive status: a quarter",
         [](PlayerTest& t) {
             // The status form splits the pair over two statuses, one for the rate and one for the
             // share: 1000 * 2500 / 10000 = 250.
             t.Status2(PlayerStateInfo::kBuffReliveRate, 10000);
             t.Status2(PlayerStateInfo::kBuffReliveValue, 2500);
         },
         250, true, false, 250},
        {"passive before status",
         [](PlayerTest& t) {
             // Both revives would pass here. 500 HP and 500 healed, not 250 or a sum of 750, show
             // that the passive comes first and that the status is then left out.
             t.Passive("9001", "10000|5000");
             t.Status2(PlayerStateInfo::kBuffReliveRate, 10000);
             t.Status2(PlayerStateInfo::kBuffReliveValue, 2500);
         },
         500, true, false, 500},
        {"no revive", [](PlayerTest&) {}, 0, false, true, 0},
        {"paused: nothing", [](PlayerTest&) { BattleManager::s_statePause = BattleManager::kPauseHud; }, 0,
         false, false, 0},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(H().Open(kStage), nullptr);
        // Each case has its own battle and a reset player, so a passive or status of the case
        // before can't answer this death.
        Rows(kEnemyRows, StillModel());
        ResetPlayer();
        Place({"PDummy"});  // the stage stays open
        // Comes after Open on purpose: the tutorial case only changes the stage id that the rule
        // looks at, while the battle itself runs on kStage's rows.
        c.setUp(*this);
        // Takes exactly the HP that is left. The death is dealt with in the next frame, not inside
        // this call, which is why the paused case can stay at 0 with nothing happening.
        P()->AppendHP(-P()->GetHp());
        // Read after the HP was taken and just before the step, so the difference below is what
        // this one frame healed.
        const float healedBefore = H().Manager()->GetBattleCheck()->m_fHealTotal;
        H().Step(1);
        EXPECT_FLOAT_EQ(P()->GetHp(), c.hpAfter);
        EXPECT_FLOAT_EQ(H().Manager()->GetBattleCheck()->m_fHealTotal - healedBefore, c.healed);
        // The invincible time counts in frames, three seconds being 3 * s_fps; -1 means none is
        // running.
        EXPECT_FLOAT_EQ(P()->GetInvincible(), c.revived ? 3 * CCAnimeEx::s_fps : -1);
        EXPECT_EQ(Hud()->GetBattleFailedNoReliveFrame()->IsDisplay(), c.frame);
        // Only that the battle stands still is asked for, not which pause state the frame sets.
        if (c.frame) {
            EXPECT_NE(BattleManager::s_statePause, BattleManager::kPauseNone);
        }
        // Both are statics that the player's reset does not cover; left as they are, the tutorial
        // id or the pause would outlive its case.
        BattleManager::s_stageID.clear();
        BattleManager::s_statePause = BattleManager::kPauseNone;
    }
}

// GradeOf is a plain function of the target text and the HP share, so no battle is needed.
TEST(HudGrade, TheFirstStarTargetItemGradesTheRemainingHp) {
    // The first item is type 12 with three lower bounds in ten-thousandths: 8000 for grade 4, 5000
    // for 3, 2000 for 2, and grade 1 below that. The item after the bar must not count.
    const std::string t = "12;8000;5000;2000|3;1;1;1";
    // Each bound is tried on both sides: 8000 still gives grade 4 and 7999 gives 3, so the bounds
    // are inclusive.
    const std::vector<std::pair<int, int>> shares = {{10000, 4}, {8000, 4}, {7999, 3}, {5000, 3},
                                                     {4999, 2},  {2000, 2}, {1999, 1}, {0, 1}};
    for (const auto& s : shares) EXPECT_EQ(CCBattleWinFrame::GradeOf(t, s.first), s.second) << s.first;
    // Malformed or other first items: grade 1, never a read past the end.
    for (const char* bad : {"", "|", "12;8000;5000", "12;8000;5000;2000;1", "11;8000;5000;2000",
                            "12;a;5000;2000", "3;1;1;1|12;0;0;0", ";;;"})
        EXPECT_EQ(CCBattleWinFrame::GradeOf(bad, 10000), 1) << bad;
}

// Wins a real stage, waits for the win frame to settle and then measures in frames how long it
// takes to leave without any touch.
TEST_F(BattleTest, TheWinFrameLeavesTwoSecondsAfterItsFlagSettlesWithTheGradeStored) {
    ASSERT_NE(H().Open("s10001-2"), nullptr);
    ASSERT_TRUE(H().StepUntil(
        [this] {
            // Repeated on every check, because enemies of a later wave are not there yet when the
            // first ones die.
            H().KillEnemies();
            return StageManager::s_bStagePass;
        },
        600));
    CCBattleWinFrame* win = Hud()->GetWinFrame();
    // The counter is negative until the flag has settled, so the first value of 0 or more marks
    // the start of the wait.
    ASSERT_TRUE(H().StepUntil([win] { return win->GetAutoLeaveCounter() >= 0; }, 600));
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseAll);
    EXPECT_FALSE(BattleManager::s_bChangeScene);
    // Taken in the frame in which the counter was seen to start: 2 seconds at 60 frames give 120
    // frames, with 2 to spare either way.
    const int settled = H().Frames();
    ASSERT_TRUE(H().StepUntil([] { return BattleManager::s_bChangeScene; }, 600));
    EXPECT_NEAR(H().Frames() - settled, CCBattleWinFrame::kAutoLeaveSeconds * 60, 2);
    // The grade and the entry type go into the global GameInfo, where they outlast the battle that
    // is being left.
    EXPECT_EQ(GameInfo::s_gameInfo.m_battleClearInfo.m_byGrade, win->GetStageGrade());
    EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, CCBattleButton::kEntryBattleResult);
    EXPECT_TRUE(BattleManager::s_bSuccessStage);
}

// Fixture for the auto button, whose state hangs on three globals: the stored "auto" switch, the
// user's level and the permission flag. The tests overwrite all three and TearDown puts them back.
class HudAuto : public BattleTest {
protected:
    void TearDown() override {
        CCGameConfig::Shared().SetValue("auto", m_strStored);
        GameInfo::s_gameInfo.m_userInfo.m_dLevel = m_dLevel;
        GameInfo::s_gameInfo.m_bAutoAllowed = m_bAllowed;
        BattleTest::TearDown();
    }
    // Down and up at the button's own position. Use it only after the intro is over, as the tests
    // here do.
    void Tap(CCBattleButtonAuto* b) {
        H().Touch(0, b->GetPositionX(), b->GetPositionY());
        H().Touch(2, b->GetPositionX(), b->GetPositionY());
    }
    // These initialisers run when the fixture is constructed, which googletest does anew for each
    // test and before its body, so they hold the values from before the test.
    std::string m_strStored = CCGameConfig::Shared().GetValue("auto");
    double m_dLevel = GameInfo::s_gameInfo.m_userInfo.m_dLevel;
    bool m_bAllowed = GameInfo::s_gameInfo.m_bAutoAllowed;
};

// A touch sequence: phase, finger, whether the point is on the button (and how far from its centre: a move
// back to the very point of the touch-down is no move).
struct Step {
    // 0 is down, 1 is move, 2 is up and 3 is cancel.
    int phase;
    int id;
    // False puts the point at the middle of the window, away from the button.
    bool on;
    // Added to both x and y. The 5 used below stays inside the button, which reaches 20 from its
    // centre at a size of 40 by 40.
    float offset = 0;
};

// Feeds whole touch sequences to the button. A press counts if the same finger went down on it and
// came up on it; leaving it in between or a second finger elsewhere does no harm, while a cancel
// drops the press.
TEST_F(HudAuto, APressCountsWhenItEndsOnTheButtonWhateverHappenedBetween) {
    CCGameConfig::Shared().SetValue("auto", "0");
    GameInfo::s_gameInfo.m_userInfo.m_dLevel = 5;
    GameInfo::s_gameInfo.m_bAutoAllowed = true;
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"tap", {{0, 0, true}, {2, 0, true}}},
        {"slide off and release off", {{0, 0, true}, {1, 0, false}, {2, 0, false}}},
        {"slide off and back", {{0, 0, true}, {1, 0, false}, {1, 0, true, 5}, {2, 0, true, 5}}},
        {"a second finger down", {{0, 0, true}, {0, 1, false}, {2, 0, true}}},
        {"cancelled", {{0, 0, true}, {3, 0, true}}},
        {"cancelled, then a tap", {{0, 0, true}, {3, 0, true}, {0, 0, true}, {2, 0, true}}},
        {"began elsewhere", {{0, 0, false}, {1, 0, true}, {2, 0, true}}},
    };
    // Matched to the cases by index, so a new case needs its entry at the same place. The last one
    // is false although the finger ends on the button, because it did not go down there.
    const std::vector<bool> pressed = {true, false, true, true, false, true, false};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        // Reset for every case: a press that counts stores "1", and the next battle would then
        // start with the button already on.
        CCGameConfig::Shared().SetValue("auto", "0");
        ASSERT_NE(H().Open("s10001-1"), nullptr);
        ASSERT_TRUE(
            H().StepUntil([] { return BattleManager::s_stateAnime == BattleManager::kIntroOver; }, 60));
        CCBattleButtonAuto* button = Hud()->GetAutoButton();
        ASSERT_NE(button, nullptr);
        button->SetOriginalSize(engine::Size(40, 40));  // the harness has no pictures to give it a size
        const float x = button->GetPositionX(), y = button->GetPositionY();
        // The sequence is sent without a step between the touches, so the result comes from the
        // dispatch alone and not from a frame update.
        for (const Step& s : cases[i].second)
            H().Touch(s.phase, s.on ? x + s.offset : BattleHarness::kWinW / 2,
                      s.on ? y + s.offset : BattleHarness::kWinH / 2, s.id);
        EXPECT_EQ(button->IsOn(), pressed[i]);
        // However the sequence ended, by release, by cancel or off the button, no press may be
        // left hanging.
        EXPECT_FALSE(button->IsPressed());
    }
}

// Level and permission are both needed, so each case fails just one of them: level 4 with
// permission, then level 5 without.
TEST_F(HudAuto, BelowItsLevelOrWhenNotAllowedTheButtonNeverSwitches) {
    const std::vector<std::pair<double, bool>> locks = {{4, true}, {5, false}};  // "AutoBattleLevel" 5
    for (const auto& l : locks) {
        CCGameConfig::Shared().SetValue("auto", "0");
        GameInfo::s_gameInfo.m_userInfo.m_dLevel = l.first;
        GameInfo::s_gameInfo.m_bAutoAllowed = l.second;
        ASSERT_NE(H().Open("s10001-1"), nullptr);
        ASSERT_TRUE(
            H().StepUntil([] { return BattleManager::s_stateAnime == BattleManager::kIntroOver; }, 60));
        CCBattleButtonAuto* b = Hud()->GetAutoButton();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->IsLocked());
        EXPECT_NE(b->GetLockWord(), nullptr);
        // The tap must leave all three places alone: the button, the manager's interval and the
        // stored switch.
        Tap(b);
        EXPECT_FALSE(b->IsOn());
        EXPECT_EQ(H().Manager()->IsAuto(), 0);
        EXPECT_EQ(CCGameConfig::Shared().GetValue("auto"), "0");
    }
}

// Switches on, opens a second battle to see the switch carried over, and switches off again there.
TEST_F(HudAuto, AnUnlockedButtonSwitchesAndStoresTheSwitchForTheNextBattle) {
    CCGameConfig::Shared().SetValue("auto", "0");
    GameInfo::s_gameInfo.m_userInfo.m_dLevel = 5;
    GameInfo::s_gameInfo.m_bAutoAllowed = true;
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    ASSERT_TRUE(H().StepUntil([] { return BattleManager::s_stateAnime == BattleManager::kIntroOver; }, 60));
    CCBattleButtonAuto* b = Hud()->GetAutoButton();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsLocked());
    Tap(b);
    EXPECT_TRUE(b->IsOn());
    // IsAuto gives the interval and not a yes or no: 800 while on, 0 while off.
    EXPECT_EQ(H().Manager()->IsAuto(), 800);  // "AutoBattleInterval"
    EXPECT_EQ(CCGameConfig::Shared().GetValue("auto"), "1");
    // Nothing is tapped in this battle before the check, so the button can only be on through the
    // stored "1".
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    ASSERT_TRUE(H().StepUntil([] { return BattleManager::s_stateAnime == BattleManager::kIntroOver; }, 60));
    EXPECT_TRUE(Hud()->GetAutoButton()->IsOn());
    EXPECT_EQ(H().Manager()->IsAuto(), 800);
    // The button is looked up again because b belongs to the battle before.
    Tap(Hud()->GetAutoButton());
    EXPECT_EQ(H().Manager()->IsAuto(), 0);
    EXPECT_EQ(CCGameConfig::Shared().GetValue("auto"), "0");
}

class HudPanel : public PlayerTest {};

// Drives the match counter from 8 to 11 against a limit of 14, which covers both changes of the
// panel: the colour at 14 - 9 = 5 left and the shift of the maximum when the count gets its second
// digit.
TEST_F(HudPanel, TheMatchLimitTurnsRedAtFiveLeftAndItsMaximumMovesOnAtTen) {
    ASSERT_TRUE(BattleHarness::AddStageRows("hud-match,BattleMap1,BattleMusic,0|5;14,,6|6|5,,,0,1,0,2,0\n"));
    // The stage has no waves of its own, so the dummy placed below is the only enemy.
    ASSERT_TRUE(H().AddStageWaves("hud-match", "hud-match.csv: no waves\n\n\n\n"));
    ASSERT_NE(H().Open("hud-match"), nullptr);
    Rows(kEnemyRows, StillModel());
    Place({"PDummy"});
    CCBattleWinCondition* panel = Hud()->GetBattleWinCondition();
    DispelManager* board = H().Manager()->GetDispelManager();
    ASSERT_NE(panel->GetDispelNumber(), nullptr);
    ASSERT_NE(panel->GetDispelNumberMax(), nullptr);
    // Taken before any match, as the base for the shifts; one shift is as wide as one digit of the
    // counter.
    const float start = panel->GetMaxStartX();
    const float cell = panel->GetDispelNumber()->GetInfo().itemWidth;
    struct Count {
        int matches;
        bool red;
        int moves;  // the maximum moves one character on for each new digit
    };
    // 8 leaves 6 and stays plain, 9 leaves 5 and turns red. 10 moves the maximum by one cell, and
    // 11 must not move it again, since it has no further digit.
    for (const Count& c : {Count{8, false, 0}, Count{9, true, 0}, Count{10, true, 1}, Count{11, true, 1}}) {
        SCOPED_TRACE(c.matches);
        while (board->GetDispelCount() < c.matches) board->AppendDispelCount();
        // The panel and the clear condition are compared after a frame has passed over the new
        // count.
        H().Step(1);
        EXPECT_EQ(panel->GetDispelNumber()->GetValue(), c.matches);
        EXPECT_EQ(H().Manager()->GetStageManager()->GetEnemyManager()->GetClearType5()->GetTargetNum(),
                  c.matches);
        EXPECT_EQ(panel->IsNumberRed(), c.red);
        EXPECT_EQ(panel->GetMoveCount(), c.moves);
        // The position is measured from the start and not from the last place, so a shift done
        // twice would show.
        EXPECT_FLOAT_EQ(panel->GetDispelNumberMax()->GetLocalPositionX(), start + c.moves * cell);
    }
    // A revive granted by the server puts both back.
    panel->ReSetNumberInfo();
    // Checked without a step in between, so it is the reset call itself that takes back the colour
    // and the shift.
    EXPECT_FALSE(panel->IsNumberRed());
    EXPECT_EQ(panel->GetMoveCount(), 0);
    EXPECT_FLOAT_EQ(panel->GetDispelNumberMax()->GetLocalPositionX(), start);
}

// The begin banner with its pictures: the sides slide in for 0.2 s and rest 0.7 s, the panel fades in for
// 0.5 s and rests 0.5 s; the intro ends with the last of them, a second after the start.
// Nothing in the battle calls them: the combo counter's set-up and the debug outlines.
TEST_F(BattleTest, TheComboCounterIsSetUpOnceAndDrawOutlinesTheButtonsAndFrames) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    EXPECT_EQ(Hud()->GetEnemyNumberCombo(), nullptr);
    Hud()->InitNumberUI();
    EnemyNumberCombo* combo = Hud()->GetEnemyNumberCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->GetTransform(), nullptr);
    EXPECT_FLOAT_EQ(combo->GetTransform()->GetPositionX(), 0.77f * BattleHarness::kWinW);
    // A second call must keep the counter it finds; a new one would leave the pointer taken above
    // stale.
    Hud()->InitNumberUI();
    EXPECT_EQ(Hud()->GetEnemyNumberCombo(), combo);

    // One outline per skill button of the first two slots and per frame panel.
    unsigned expected = 0;
    // Counted from what this battle really has, since a slot can be without a button and a frame
    // without a panel.
    for (int slot = 0; slot < 2; ++slot) expected += Hud()->GetSkillButton(slot) ? 1 : 0;
    // The casts bring the five frame types to their common base so that one list can hold them. A
    // null frame stays null and is skipped.
    for (const CCBattlePauseFrame* f :
         {static_cast<const CCBattlePauseFrame*>(Hud()->GetPauseFrame()),
          static_cast<const CCBattlePauseFrame*>(Hud()->GetExitFrame()),
          static_cast<const CCBattlePauseFrame*>(Hud()->GetBattleFailedFrame()),
          static_cast<const CCBattlePauseFrame*>(Hud()->GetWinFrame()),
          static_cast<const CCBattlePauseFrame*>(Hud()->GetBattleFailedNoReliveFrame())})
        expected += f && f->GetPanel() ? 1 : 0;
    // Without this, a battle with nothing to outline would pass with 0 drawn and 0 expected.
    EXPECT_GT(expected, 0u);
    // The counter runs on over the whole program, so only the difference around Draw says
    // anything.
    const unsigned before = engine::gl::GetCounters().rectsDrawn;
    Hud()->Draw();
    EXPECT_EQ(engine::gl::GetCounters().rectsDrawn - before, expected);
}

// Follows the banner by frame count at 60 a second: sides in place at 12, sides finished at 54,
// intro over at 60.
TEST_F(BattleTest, TheBeginBannerHoldsTheIntroForOneSecond) {
    // The pictures have to be there before Open, as the banner is built with the battle.
    H().AddPictures("MainDuelPvp", {{"BattleVictoryPanel.png", 640, 200},
                                    {"BattleVictoryLeft.png", 300, 120},
                                    {"BattleVictoryRightBegin.png", 260, 120}});
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    const int start = H().Frames() - 1;  // the banner starts playing in the first frame
    CBattleVeil* veil = Hud()->GetStateAnime();
    ASSERT_NE(veil, nullptr);
    engine::Node* left = veil->getChildByTag(CBattleVeil::kTagLeft);
    engine::Node* right = veil->getChildByTag(CBattleVeil::kTagRight);
    engine::Node* panel = veil->getChildByTag(CBattleVeil::kTagPanel);
    ASSERT_TRUE(left && right && panel);
    EXPECT_TRUE(veil->m_bPlaying);
    // -150 is where the left side comes to rest; anything less is still on its way in.
    EXPECT_LT(left->getPositionX(), -150);  // still outside, sliding in
    ASSERT_TRUE(H().StepUntil([left] { return left->getPositionX() == -150; }, 60));
    // 0.2 s at 60 frames a second are 12 frames. The right side must have arrived in the same
    // frame.
    EXPECT_NEAR(H().Frames() - start, 12, 1);
    EXPECT_FLOAT_EQ(right->getPositionX(), 130);
    // The fade takes 0.5 s, or 30 frames, so at frame 12 the panel is still partly clear.
    EXPECT_LT(panel->getOpacity(), 255);
    // 12 + 42 = 54 frames. The intro must still be running here, which shows that it waits for the
    // longest part and not for the first one to end.
    H().Step(42);  // 0.9 s: the sides have ended, the panel has not
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_TRUE(veil->m_bPlaying);
    EXPECT_EQ(BattleManager::s_stateAnime, BattleManager::kIntroRunning);
    ASSERT_TRUE(H().StepUntil([] { return BattleManager::s_stateAnime == BattleManager::kIntroOver; }, 60));
    EXPECT_NEAR(H().Frames() - start, 60, 2);
    // The manager has let go of the banner, so veil and the three nodes must not be used from here
    // on.
    EXPECT_EQ(Hud()->GetStateAnime(), nullptr);  // taken off its layer
}

// Sets the clock by hand close to the threshold, so the test needs no wait of over a hundred
// seconds.
TEST_F(BattleTest, TheTimeLimitTurnsRedAtFifteenSecondsUntilARevivedClockResetsIt) {
    ASSERT_NE(H().Open("s10001-2"), nullptr);  // 120 s
    StateClearType3* clock = H().Manager()->GetStageManager()->GetEnemyManager()->GetClearType3();
    ASSERT_NE(clock, nullptr);
    CCBattleWinCondition* panel = Hud()->GetBattleWinCondition();
    const float fps = static_cast<float>(CCAnimeEx::s_fps);
    // Whole seconds left are what the panel shows: red from the first frame that shows 15.
    for (float seconds : {17.0f, 16.5f, 16.02f}) {
        // The clock is set in ticks and the following frame takes it a little further down, so 17
        // seconds shows as 16 after the step. 16.02 is still a trace above 16 after it and shows
        // 16 too.
        clock->SetTickF(seconds * fps);
        H().Step(1);
        ASSERT_EQ(clock->GetSecond(), 16);
        EXPECT_FALSE(panel->IsTimeRed()) << seconds;
    }
    // Exactly 16 seconds falls just under 16 in the next frame, so the panel shows 15 and must
    // turn red at once.
    clock->SetTickF(16 * fps);
    H().Step(1);
    ASSERT_EQ(clock->GetSecond(), 15);
    EXPECT_TRUE(panel->IsTimeRed());
    panel->ReSetTimeInfo();
    EXPECT_FALSE(panel->IsTimeRed());
    // One more frame after the reset, with the clock not set again by the test: the refresh must
    // not bring the red back.
    H().Step(1);
    EXPECT_FALSE(panel->IsTimeRed());
}

}  // namespace
}  // namespace battletest
