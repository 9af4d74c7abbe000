// The tutorial overlay of the scripted first battles: the catcher that waits for the wave, the highlight
// groups of phase 1 and their blinking, the pictures that slide in and out with the battle paused, and the
// pictures that the pause button, an enemy and a general ask for later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/hud/BattleDialogueBase.h"
#include "battle/hud/BattleDialogueManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/CCBattleDialogue.h"
#include "battle/hud/CCBattlePause.h"
#include "battle/hud/frames/CCBattlePauseFrame.h"
#include "battle/player/PlayerFixture.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCAnimeTouch.h"

namespace battletest {
namespace {

using Hud = BattleUIManager;
constexpr float kW = BattleHarness::kWinW, kH = BattleHarness::kWinH;
// One width for all pictures gives them the same path: with a window 640 wide they wait centred at
// 840, stop at 320 and leave towards -200.
constexpr float kPicW = 400;  // every tutorial picture of the test

// Takes the first frame name of each node and keeps the group's order, so a comparison checks
// which pictures there are and in what order. A node without frames makes at() throw.
std::vector<std::string> Frames(const std::vector<CCAnimeEx*>& group) {
    std::vector<std::string> names;
    for (const CCAnimeEx* node : group) names.push_back(node->GetFrameNames().at(0));
    return names;
}

// A stage of the phase with a test enemy that has to enter first.
class TutorialTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        std::vector<uitest::FrameDef> pictures;
        for (const char* name : {"NewPicOne.png", "NewPicTwo.png", "NewPicThree.png", "NewPicAdd.png",
                                 "NewPicSpecialization.png", "NewPicTime.png", "NewPicTarget.png",
                                 "NewPicDouble.png", "NewPicSix.png"})
            pictures.push_back({name, kPicW, 300});
        H().AddPictures("BattleNewPlayer", pictures);
    }
    BattleUIManager* Open(int phase) {
        // The id carries the phase, so a test can open several phases one after another without
        // their stage rows clashing.
        const std::string id = "guide-" + std::to_string(phase);
        // EXPECT and not ASSERT, since a gtest ASSERT returns without a value and cannot stand in
        // a function that returns a pointer. A failed step is reported, but the function goes on.
        EXPECT_TRUE(BattleHarness::AddStageRows(id + ",BattleMap1,BattleMusic,0,,6|6|5,,,0,1," +
                                                std::to_string(phase) + ",2,0\n"));
        EXPECT_TRUE(H().AddStageWaves(id, id + ".csv: no waves\n\n\n\n"));
        EXPECT_NE(H().Open(id), nullptr);
        Rows(kEnemyRows, StillModel());
        Waves("tag,,,,1;PDummy\n,\n,\n,\n");
        // The HUD belongs to the battle just opened, so callers take the pointer anew after each
        // Open.
        return BattleManager::s_pBattleManager->GetBattleUIManager();
    }
    void Tap() {
        H().Touch(0, kW / 2, kH / 2);
        H().Touch(2, kW / 2, kH / 2);
    }
    // Steps until the state; the frames it took (-1: not within a second and a half).
    int Until(const Hud* hud, int16_t state) {
        // Counts the harness's own frames. On a timeout the result is -1, so the callers'
        // ASSERT_GT with 0 fails as it should.
        const int start = H().Frames();
        return H().StepUntil([hud, state] { return hud->GetNewPlayerState() == state; }, 90)
                   ? H().Frames() - start
                   : -1;
    }
    static bool Paused() { return BattleManager::s_statePause == BattleManager::kPauseAll; }
};

TEST_F(TutorialTest, PhaseOneWaitsForTheWaveThenHighlightsThreeGroupsBeforeItsPicture) {
    Hud* hud = Open(1);
    CCAnimeTouch* catcher = hud->GetNewPlayerCatcher();
    ASSERT_NE(catcher, nullptr);
    // The catcher exists from the start but has no size until the wave has entered, which is why
    // the tap below is lost on it.
    EXPECT_FLOAT_EQ(catcher->GetSpriteScale().width, 0);
    // Nothing while the enemy is still entering; tapping changes nothing.
    H().Step(2);
    Tap();
    EXPECT_EQ(hud->GetNewPlayerState(), Hud::kNewPlayerWaiting);
    EXPECT_FALSE(Paused());
    ASSERT_GT(Until(hud, Hud::kNewPlayerStep1), 0);
    EXPECT_TRUE(Paused());
    EXPECT_FLOAT_EQ(catcher->GetSpriteScale().width, 1);

    // Entry g is expected at index g + 1 of the HUD's list, because index 0 is taken before the
    // first highlight comes.
    const std::vector<std::vector<std::string>> groups = {
        {"NewFramePause.png", "NewFrameTime.png", "NewFrameEnemyCount.png", "NewFrameMoveTime.png"},
        {"NewFrameEnemy.png", "NewFrameShort.png", "NewFrameShort.png", "NewFrameSoldier.png",
         "NewFrameLong.png", "NewFrameLong.png"},
        {"NewFrameHp.png", "NewFrameOtherGeneral.png"}};
    for (size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(g);
        Tap();
        // Relies on the step states being numbered one after another from kNewPlayerStep2.
        EXPECT_EQ(hud->GetNewPlayerState(), static_cast<int16_t>(Hud::kNewPlayerStep2 + g));
        const auto& all = hud->GetNewPlayerGroups();
        ASSERT_EQ(all.size(), g + 2);
        EXPECT_EQ(Frames(all.back()), groups[g]);
        // The group before stays fully shown; the new one blinks, all its pictures together, every 333 ms.
        for (const CCAnimeEx* node : all[g]) EXPECT_FLOAT_EQ(node->GetSpriteScale().width, 1);
        // Notes the frames at which the scale changes. The first change is compared with nothing;
        // only the distances between changes count.
        std::vector<int> changes;
        float last = all.back()[0]->GetSpriteScale().width;
        for (int f = 1; f <= 90; ++f) {
            H().Step(1);
            const float now = all.back()[0]->GetSpriteScale().width;
            for (const CCAnimeEx* node : all.back()) EXPECT_FLOAT_EQ(node->GetSpriteScale().width, now);
            if (now != last) changes.push_back(f);
            last = now;
        }
        // A blink of 333 ms is 20 frames at 60 a second, so 90 frames hold at least three changes
        // and thus two distances to measure. The tolerance of one frame covers a change that falls
        // between two frames.
        ASSERT_GE(changes.size(), 3u);
        for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 20, 1);
    }
    // The second group still holds its six pictures after the third came: groups pile up until the
    // picture starts.
    EXPECT_EQ(Frames(hud->GetNewPlayerGroups()[2]).size(), 6u);
    Tap();
    EXPECT_EQ(hud->GetNewPlayerState(), Hud::kNewPlayerReady);
    // The first entry, three highlight groups and an empty one added by this last tap make 5. The
    // tap also leaves the third group fully shown, wherever its blinking stood.
    ASSERT_EQ(hud->GetNewPlayerGroups().size(), 5u);
    for (const CCAnimeEx* node : hud->GetNewPlayerGroups()[3])
        EXPECT_FLOAT_EQ(node->GetSpriteScale().width, 1);
    EXPECT_TRUE(hud->GetNewPlayerGroups()[4].empty());

    Tap();
    EXPECT_EQ(hud->GetNewPlayerState(), Hud::kPicOneIn);
    EXPECT_FLOAT_EQ(catcher->GetSpriteScale().width, 0);
    // The groups are emptied but their entries stay in the list, so the size alone does not tell
    // whether highlights are still shown.
    for (size_t g = 1; g < hud->GetNewPlayerGroups().size(); ++g)
        EXPECT_TRUE(hud->GetNewPlayerGroups()[g].empty());
    ASSERT_NE(hud->GetPicOne(), nullptr);
    EXPECT_EQ(hud->GetPicOne()->GetFrameNames().at(0), "NewPicOne.png");
    EXPECT_FLOAT_EQ(hud->GetPicOne()->GetPositionX(), kW + kPicW / 2);
    // 0.0375 of the width a frame: (640 + 200 - 320) / 24 frames to the middle; taps meanwhile do nothing.
    H().Step(1);
    Tap();
    EXPECT_EQ(hud->GetNewPlayerState(), Hud::kPicOneIn);
    // The way is 520 at 24 a frame, or 21.67, so the picture arrives in the 22nd frame. One frame
    // was stepped above, which leaves 21.
    EXPECT_EQ(Until(hud, Hud::kPicOneShown), 21);
    // After 21 steps the picture has gone 504 and another full step would make 528, so the last
    // one has to be cut short for it to stop exactly in the middle.
    EXPECT_FLOAT_EQ(hud->GetPicOne()->GetPositionX(), kW / 2);
    Tap();
    EXPECT_EQ(hud->GetNewPlayerState(), Hud::kPicOneOut);
    // Read before the picture has left, because the catcher is moved 10000 aside once the tutorial
    // turns idle.
    const float catcherX = catcher->GetPositionX();
    // Here no frame was stepped beforehand, so the whole way out of 520 takes its full 22 frames.
    ASSERT_EQ(Until(hud, Hud::kNewPlayerIdle), 22);  // (320 + 200) / 24
    EXPECT_EQ(hud->GetPicOne(), nullptr);
    EXPECT_FLOAT_EQ(catcher->GetPositionX(), catcherX + 10000);
    EXPECT_FALSE(Paused());
}

// Phases 2-6 show their picture at the second tap; phase 5 adds a second picture; an unknown phase shows the
// first picture rather than holding the battle paused.
TEST_F(TutorialTest, OtherPhasesGoStraightToTheirPicture) {
    const std::vector<std::pair<int, const char*>> phases = {
        {2, "NewPicSpecialization.png"}, {3, "NewPicTime.png"}, {4, "NewPicTarget.png"},
        {5, "NewPicDouble.png"},         {6, "NewPicSix.png"},  {7, "NewPicOne.png"}};
    for (const auto& p : phases) {
        SCOPED_TRACE(p.first);
        Hud* hud = Open(p.first);
        ASSERT_GT(Until(hud, Hud::kNewPlayerStep1), 0);
        Tap();
        EXPECT_EQ(hud->GetNewPlayerState(), Hud::kNewPlayerReady);
        // Just the entry that was there before: these phases add no highlight groups on their way
        // to Ready.
        EXPECT_EQ(hud->GetNewPlayerGroups().size(), 1u);
        Tap();
        ASSERT_NE(hud->GetPicOne(), nullptr);
        EXPECT_EQ(hud->GetPicOne()->GetFrameNames().at(0), p.second);
        // The pair exists together from the start. The first tap sends picture one out to the left
        // while picture two comes to the middle, and the battle stays paused until a second tap
        // has sent that one away too.
        if (p.first == 5) {
            ASSERT_NE(hud->GetPicTwo(), nullptr);
            EXPECT_EQ(hud->GetPicTwo()->GetFrameNames().at(0), "NewPicAdd.png");
            ASSERT_GT(Until(hud, Hud::kPairOneShown), 0);
            Tap();
            ASSERT_GT(Until(hud, Hud::kPairTwoShown), 0);
            EXPECT_FLOAT_EQ(hud->GetPicOne()->GetPositionX(), -kPicW / 2);
            EXPECT_FLOAT_EQ(hud->GetPicTwo()->GetPositionX(), kW / 2);
        } else {
            ASSERT_GT(Until(hud, Hud::kPicOneShown), 0);
        }
        EXPECT_TRUE(Paused());
        Tap();
        ASSERT_GT(Until(hud, Hud::kNewPlayerIdle), 0);
        EXPECT_EQ(hud->GetPicOne(), nullptr);
        EXPECT_EQ(hud->GetPicTwo(), nullptr);
        EXPECT_FALSE(Paused());
    }
}

TEST_F(TutorialTest, LaterPicturesComeOnlyWhileIdleAndTwoAndThreeOnlyOnce) {
    Hud* hud = Open(2);
    ASSERT_GT(Until(hud, Hud::kNewPlayerStep1), 0);
    // Asked for while the first picture is under way: nothing.
    hud->SetPicTwo();
    hud->SetPicThree();
    hud->SetPicOne();
    EXPECT_EQ(hud->GetNewPlayerState(), Hud::kNewPlayerStep1);
    ASSERT_TRUE(H().TapUntil([hud] { return hud->GetNewPlayerState() == Hud::kNewPlayerIdle; }, 200));

    // The pause button shows picture one again instead of the pause frame.
    CCBattlePause* pause = hud->GetPauseButton();
    ASSERT_NE(pause, nullptr);
    // Calls the button's handler directly, without a touch, so what is tested is its choice
    // between picture and pause frame.
    pause->DoTouched();
    EXPECT_EQ(hud->GetNewPlayerState(), Hud::kPicOneIn);
    ASSERT_NE(hud->GetPicOne(), nullptr);
    // Picture one is still chosen by phase, here phase 2. Unlike the two others it may come again
    // after it has been shown.
    EXPECT_EQ(hud->GetPicOne()->GetFrameNames().at(0), "NewPicSpecialization.png");
    // The catcher was moved aside when the tutorial went idle and has to be brought back, or no
    // tap could send the picture away.
    EXPECT_FLOAT_EQ(hud->GetNewPlayerCatcher()->GetPositionX(), kW / 2);
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(hud->GetPauseFrame()->IsDisplay());
    ASSERT_TRUE(H().TapUntil([hud] { return hud->GetNewPlayerState() == Hud::kNewPlayerIdle; }, 200));

    // One later picture: the call that asks for it, the state it enters with, the getter of its
    // node and its expected frame. The member pointers let one loop check both.
    struct Later {
        void (Hud::*ask)();
        int16_t in;
        CCAnimeEx* (Hud::*pic)() const;
        const char* frame;
    };
    for (const Later& l :
         {Later{&Hud::SetPicTwo, Hud::kPicTwoIn, &Hud::GetPicTwo, "NewPicTwo.png"},
          Later{&Hud::SetPicThree, Hud::kPicThreeIn, &Hud::GetPicThree, "NewPicThree.png"}}) {
        SCOPED_TRACE(l.frame);
        (hud->*l.ask)();
        EXPECT_EQ(hud->GetNewPlayerState(), l.in);
        ASSERT_NE((hud->*l.pic)(), nullptr);
        EXPECT_EQ((hud->*l.pic)()->GetFrameNames().at(0), l.frame);
        EXPECT_TRUE(Paused());
        ASSERT_TRUE(H().TapUntil([hud] { return hud->GetNewPlayerState() == Hud::kNewPlayerIdle; }, 200));
        EXPECT_EQ((hud->*l.pic)(), nullptr);
        (hud->*l.ask)();
        // The second request has to leave both the state and the pause alone; a battle paused here
        // would have no picture to tap away.
        EXPECT_EQ(hud->GetNewPlayerState(), Hud::kNewPlayerIdle);
        EXPECT_FALSE(Paused());
    }
}

// A start dialogue comes first: the catcher waits until its last panel has been tapped.
TEST_F(TutorialTest, TheCatcherWaitsForTheStartDialogue) {
    // The third number from the end is the tutorial phase, here 2, so this stage has both a start
    // dialogue and a tutorial.
    ASSERT_TRUE(BattleHarness::AddStageRows(
        "guide-dlg,BattleMap1,BattleMusic,0,1;1|3;90,6|6|5,,start;1;2,0,1,2,2,0\n"));
    ASSERT_TRUE(H().AddStageWaves("guide-dlg",
                                  "guide-dlg.csv,one goblin\nwave 1,tag,,,1;E1001,,,,\n"
                                  "row 1,,,,,,,,\nrow 2,,,,,,,,\nrow 3,,,,,,,,\n"));
    ASSERT_NE(H().Open("guide-dlg"), nullptr);
    Hud* hud = BattleManager::s_pBattleManager->GetBattleUIManager();
    BattleDialogueManager* dialogues = H().Manager()->GetBattleDialogueManager();
    ASSERT_TRUE(dialogues->IsStartDialogue());
    // Waits for a panel that is fully shown, up to 1200 frames, so that the tapping below starts
    // on a dialogue that can be answered.
    ASSERT_TRUE(H().StepUntil(
        [dialogues] {
            return dialogues->GetRunning() &&
                   dialogues->GetRunning()->GetState() == BattleDialogueBase::kStateShown;
        },
        1200));
    // Taps through the dialogue one frame at a time and checks before each tap that the tutorial
    // has not moved. The limit of 600 passes keeps a stuck dialogue from hanging the test.
    for (int i = 0; i < 600 && dialogues->GetRunning(); ++i) {
        EXPECT_EQ(hud->GetNewPlayerState(), Hud::kNewPlayerWaiting);
        // There may be no panel to tap in a given frame; then the loop just steps on.
        if (const CCBattleDialogue* panel = dialogues->GetRunning()->GetShown()) {
            H().Touch(0, panel->GetRenderPositionX(), panel->GetRenderPositionY());
            H().Touch(2, panel->GetRenderPositionX(), panel->GetRenderPositionY());
        }
        H().Step(1);
    }
    // Tells the two ways out of the loop apart: the dialogue has to be finished, not merely the
    // passes used up.
    ASSERT_EQ(dialogues->GetRunning(), nullptr);
    ASSERT_GT(Until(hud, Hud::kNewPlayerStep1), 0);
    EXPECT_TRUE(Paused());
}

}  // namespace
}  // namespace battletest
