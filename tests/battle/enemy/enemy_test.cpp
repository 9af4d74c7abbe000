// One enemy: its timing from AttTick (the first-strike window, the interval, the warning) at 60 and 30 fps,
// the attack choice by rate, combos, projectiles, self-heals, confusion, its numbers, its death and the
// limits of bad rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/StageManager.h"
#include "battle/StateClearType.h"
#include "battle/StateClearType2.h"
#include "battle/enemy/EnemyEffectInfo.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleUIManager.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"

namespace battletest {
namespace {

// The rows below are put together by position, so their cells must keep this order. Each has
// fifteen: HP and ATT are the ninth and tenth, AttTick the thirteenth and the model's ID the last.
const char kEnemyTitle[] =
    "ID,NameID,TextID,Type,Level,Quality,EnemyType,EnemyAttr,HP,ATT,DEF,Health,AttTick,"
    "RefreshTick,ModelID\n";

// Enemies standing in place (EnemyType 0) of 100 HP and ATT 100, each on its own model.
std::string EnemyRows() {
    std::string rows = kEnemyTitle;
    // Each pair is a name and an AttTick in milliseconds. The name becomes both the enemy ID with
    // T in front and the model ID with M in front, so "Slow" needs a model row "MSlow". A tick of
    // 100 is 6 nominal frames, which gives many attacks in a short run.
    const char* models[][2] = {{"Slow", "3000"}, {"Combo", "100"}, {"Rates", "100"}, {"Zero", "100"},
                               {"None", "100"},  {"Shot", "3000"}, {"Heals", "100"}};
    for (const auto& m : models)
        rows += std::string("T") + m[0] + ",EnemyName_1,EnemyText_1,0,1,1,0,0,100,100,5,50," + m[1] +
                ",1000,M" + m[0] + "\n";
    rows += "TDead,EnemyName_1,EnemyText_1,0,1,1,0,0,0,100,5,0,3000,1000,MSlow\n";
    rows += "TMinus,EnemyName_1,EnemyText_1,0,1,1,0,0,-5,100,5,0,3000,1000,MSlow\n";
    // Its model has a working attack and its interval is short, so EnemyType 3 alone can be what
    // keeps it from attacking.
    rows += "TStill,EnemyName_1,EnemyText_1,0,1,1,3,0,100,100,5,0,100,1000,MSlow\n";
    // With 1000 HP it outlives the three blows of 100 that it deals to itself in the confusion
    // test; the 100 HP of the other rows would be gone after the first.
    rows += "TTough,EnemyName_1,EnemyText_1,0,1,1,0,0,1000,100,5,0,100,1000,MCombo\n";
    return rows;
}

// One attack record: id, kind, effect, hit, rate, combo (the sound columns empty).
std::string Att(const char* id, int kind, const char* effect, const char* hit, int rate, int combo) {
    // Yields eight cells, with an empty one after the effect and another after the hit. For
    // example, the first record of MShot reads "EnemyOgre_att,2,EnemyRock,,EnemyHitRock,,100,1".
    return std::string(id) + "," + std::to_string(kind) + "," + effect + ",," + hit + ",," +
           std::to_string(rate) + "," + std::to_string(combo);
}
// Seven commas make eight empty cells, the width of a record from Att. A model row holds four
// records, so one with another width would shift the cells after it.
const std::string kNoAtt = ",,,,,,,";

std::string ModelRows() {
    // Starts with a comma because the row's ID is put directly in front of it, and ends with one
    // because the first attack record follows.
    const std::string head = ",Infantry,Goblin,EnemyGoblin_idle,EnemyGoblin_gone,EnemyAttWarning,";
    const std::string melee = Att("EnemyGoblin_att", 1, "", "EnemyHitClaw", 100, 1);
    std::string rows = EnemyTest::kModelTitle;
    rows += "MSlow" + head + melee + "," + kNoAtt + "," + kNoAtt + "," + kNoAtt + "\n";
    rows += "MCombo" + head + Att("EnemyGoblin_att", 1, "", "EnemyHitClaw", 100, 3) + "," + kNoAtt + "," +
            kNoAtt + "," + kNoAtt + "\n";
    // Three different animations with rates that add up to 100, so the shares expected in the draw
    // test are simply 0.3, 0.3 and 0.4.
    rows += "MRates" + head + Att("EnemyGoblin_att", 1, "", "EnemyHitClaw", 30, 1) + "," +
            Att("EnemyOgre_att", 1, "", "EnemyHitClaw", 30, 1) + "," +
            Att("EnemyOgre_ski1", 1, "", "EnemyHitClaw", 40, 1) + "," + kNoAtt + "\n";
    rows += "MZero" + head + Att("EnemyGoblin_att", 1, "", "EnemyHitClaw", 0, 1) + "," +
            Att("EnemyOgre_att", 1, "", "EnemyHitClaw", 0, 1) + "," + kNoAtt + "," + kNoAtt + "\n";
    // Attacks whose animation is missing are left out.
    rows += "MNone" + head + Att("NoSuchMovie", 1, "", "", 100, 1) + "," + kNoAtt + "," + kNoAtt + "," +
            kNoAtt + "\n";
    rows += "MShot" + head + Att("EnemyOgre_att", 2, "EnemyRock", "EnemyHitRock", 100, 1) + "," + kNoAtt +
            "," + kNoAtt + "," + kNoAtt + "\n";
    rows += "MHeals" + head + Att("EnemyOgre_ski1", 5, "SkillHeal", "", 100, 1) + "," + kNoAtt + "," +
            kNoAtt + "," + kNoAtt + "\n";
    return rows;
}

class EnemyUnitTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // These rows replace the sample's for the battle that the base set-up left. A test that
        // opens another battle calls Rows again before it sends its wave.
        Rows(EnemyRows(), ModelRows());
    }
    // One enemy of the row in row 0, column 3, standing on the field.
    EnemyInfo* One(const std::string& id) {
        OneRow(",,," + std::string("1;") + id);
        EXPECT_TRUE(UntilOnField());
        return First();
    }
};

// Frames from entering to each strike, and from the warning's start to the strike, at a frame rate.
struct Strikes {
    std::vector<int> first;    // frames from entering to the first strike, per enemy
    std::vector<int> between;  // frames between two strikes of one enemy
    std::vector<int> warning;  // frames from the warning's start to the strike
};

// Follows the enemies by comparing each one's state before and after a frame; a change from
// waiting to attacking is a strike. Frames count from this call, so it has to come right after the
// enemies reach the field for the first strikes to mean anything.
Strikes Measure(EnemyTest& t, BattleHarness& h, int frames) {
    Strikes out;
    std::map<EnemyInfo*, int> lastStrike, warningStart;
    std::map<EnemyInfo*, int16_t> lastState;
    for (EnemyInfo* e : t.E()->GetVecEnemy()) {
        // Minus one means "not yet". An enemy that joined later would read 0 from these maps and
        // have its first strike counted as a second one, so the whole wave must be present before
        // the call.
        lastStrike[e] = -1;
        warningStart[e] = -1;
        lastState[e] = e->GetState();
    }
    for (int f = 1; f <= frames; ++f) {
        h.Step(1);
        for (EnemyInfo* e : t.E()->GetVecEnemy()) {
            const bool warned = e->GetWarning()->GetSprite() != nullptr;
            // Only the first frame with a visible warning is kept. The strike sets the mark back
            // to -1, so that the next warning is timed afresh.
            if (warned && warningStart[e] < 0) warningStart[e] = f;
            // A combo's return to its attack does not come from the waiting state and is therefore
            // not taken for a new strike.
            if (e->GetState() == EnemyInfo::kStateAttacking && lastState[e] == EnemyInfo::kStateWaiting) {
                if (lastStrike[e] < 0) {
                    out.first.push_back(f);
                } else {
                    out.between.push_back(f - lastStrike[e]);
                }
                if (warningStart[e] >= 0) out.warning.push_back(f - warningStart[e]);
                warningStart[e] = -1;
                lastStrike[e] = f;
            }
            lastState[e] = e->GetState();
        }
    }
    return out;
}

TEST_F(EnemyUnitTest, TheFirstStrikeFallsInItsWindowAndTheNextOnesAfterTheIntervalAt60And30Fps) {
    for (const float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        // One at 60 fps and two at 30. Multiplying the measured frames by it brings both rates to
        // the same nominal scale, so one set of limits serves both.
        const int perFrame = static_cast<int>(60 / fps);  // nominal frames per rendered frame
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(seed);
            H().SetSeed(seed);
            H().SetFrameRate(fps);
            ASSERT_NE(H().Open(kStage), nullptr);
            BattleManager::ResetRateSampler(fps);
            // The newly opened battle needs the test rows again, and needs them before the wave
            // below names TSlow.
            Rows(EnemyRows(), ModelRows());
            OneRow("1;TSlow,1;TSlow,1;TSlow,1;TSlow,1;TSlow,1;TSlow,1;TSlow");
            ASSERT_TRUE(UntilOnField());  // they stand in place: on the field as the wave completes
            // 420 nominal frames leave room for two strikes: the latest first one falls at about
            // 182 and the next about 182 later, at 364. At 30 fps this is 210 steps.
            const Strikes s = Measure(*this, H(), 420 / perFrame);
            ASSERT_EQ(s.first.size(), 7u);
            for (int f : s.first) {
                // 3000 ms is 180 nominal frames; the wait starts below 30 % of it.
                EXPECT_GE(f * perFrame, 126);
                EXPECT_LE(f * perFrame, 180 + perFrame);
            }
            ASSERT_FALSE(s.between.empty());
            // The interval takes one rendered frame more than 180: about 181 at 60 fps and 182 at
            // 30, each with a tolerance of one rendered frame.
            for (int f : s.between) EXPECT_NEAR(f * perFrame, 180 + perFrame, perFrame);
            for (int f : s.warning) EXPECT_NEAR(f * perFrame, 120, perFrame);
        }
    }
}

TEST_F(EnemyUnitTest, TheWarningOfATutorialBattleAsksForTheSecondHint) {
    ASSERT_TRUE(BattleHarness::AddStageRows("enemy-guide,BattleMap1,BattleMusic,0,,6|6|5,,,0,1,1,2,0\n"));
    // The stage gets no waves of its own, so the single enemy placed below is the one whose
    // warning brings up the hint.
    ASSERT_TRUE(H().AddStageWaves("enemy-guide", "enemy-guide.csv: no waves\n\n\n\n"));
    ASSERT_NE(H().Open("enemy-guide"), nullptr);
    Rows(EnemyRows(), ModelRows());
    EnemyInfo* enemy = One("TSlow");
    EXPECT_EQ(enemy->GetEntered(), 2);
    BattleUIManager* hud = H().Manager()->GetBattleUIManager();
    // The first pictures of the tutorial come with the wave.
    ASSERT_TRUE(
        H().TapUntil([hud] { return hud->GetNewPlayerState() == BattleUIManager::kNewPlayerIdle; }, 600));
    // Checked before the wait, so that the hint found afterwards must have come with the warning
    // and not with the first pictures.
    EXPECT_EQ(hud->GetPicTwo(), nullptr);
    EXPECT_TRUE(StepUntil([hud] { return hud->GetPicTwo() != nullptr; }, 200));
    EXPECT_EQ(hud->GetNewPlayerState(), BattleUIManager::kPicTwoIn);
    EXPECT_NE(enemy->GetWarning()->GetSprite(), nullptr);
}

// How often each attack is chosen over many attacks of seven enemies.
std::vector<double> Shares(EnemyTest& t, BattleHarness& h, int frames) {
    // Sized from the first enemy and indexed by the attacks of all of them, so the enemies on the
    // field must share one row.
    std::vector<int> chosen(t.First()->GetAttacks().size());
    std::map<EnemyInfo*, int16_t> lastState;
    int total = 0;
    for (int f = 0; f < frames; ++f) {
        h.Step(1);
        for (EnemyInfo* e : t.E()->GetVecEnemy()) {
            // The map starts empty, so an enemy seen for the first time has a last state of 0,
            // which is not the waiting state. An attack already under way at that moment is not
            // counted.
            if (e->GetState() == EnemyInfo::kStateAttacking && lastState[e] == EnemyInfo::kStateWaiting) {
                ++chosen[static_cast<size_t>(e->GetAttackIndex())];
                ++total;
            }
            lastState[e] = e->GetState();
        }
    }
    std::vector<double> shares;
    for (int n : chosen) shares.push_back(total ? static_cast<double>(n) / total : 0);
    return shares;
}

TEST_F(EnemyUnitTest, AttacksAreChosenByTheirRatesAndRatesOfZeroLeaveAUniformDraw) {
    OneRow("1;TRates,1;TRates,1;TRates,1;TRates,1;TRates,1;TRates,1;TRates");
    ASSERT_TRUE(UntilOnField());
    const std::vector<double> rates = Shares(*this, H(), 2400);
    // MRates fills three of its four records and MZero two. The sizes show that empty records do
    // not become attacks, which would also take part in a uniform draw.
    ASSERT_EQ(rates.size(), 3u);
    EXPECT_NEAR(rates[0], 0.3, 0.05);
    EXPECT_NEAR(rates[1], 0.3, 0.05);
    EXPECT_NEAR(rates[2], 0.4, 0.05);

    ASSERT_TRUE(Clear());
    OneRow("1;TZero,1;TZero,1;TZero,1;TZero,1;TZero,1;TZero,1;TZero");
    ASSERT_TRUE(UntilOnField());
    // Half as many frames give fewer draws, hence the wider tolerance. Rates that are both 0 offer
    // nothing to weigh by, yet an attack is still chosen, each about half of the time.
    const std::vector<double> uniform = Shares(*this, H(), 1200);
    ASSERT_EQ(uniform.size(), 2u);
    EXPECT_NEAR(uniform[0], 0.5, 0.07);
    EXPECT_NEAR(uniform[1], 0.5, 0.07);
}

TEST_F(EnemyUnitTest, AnEnemyWithoutAttacksOrOfAStillTypeNeverAttacks) {
    for (const char* id : {"TNone", "TStill"}) {
        SCOPED_TRACE(id);
        EnemyInfo* enemy = One(id);
        for (int f = 0; f < 600; ++f) {
            H().Step(1);
            // Looked at on each frame, since an attack could begin and end between two distant
            // checks. With a tick of 6 nominal frames, 600 frames would hold many attacks if there
            // were any.
            ASSERT_EQ(enemy->GetState(), EnemyInfo::kStateWaiting);
        }
        EXPECT_TRUE(E()->GetEffects().empty());
        ASSERT_TRUE(Clear());
    }
}

TEST_F(EnemyUnitTest, AComboPlaysItsMovieAgainAndAMeleeComboStrikesOnEachRepeat) {
    EnemyInfo* enemy = One("TCombo");
    ASSERT_TRUE(StepUntil([enemy] { return enemy->GetState() == EnemyInfo::kStateAttacking; }, 100));
    std::vector<int16_t> states;
    size_t strikes = 1;  // the first one came with the start of the attack
    size_t effects = E()->GetEffects().size();
    // The limit of 20 frames ends the loop if the combo never returns to waiting; the comparison
    // of the states then fails instead of the test hanging.
    while (enemy->GetState() != EnemyInfo::kStateWaiting && states.size() < 20) {
        H().Step(1);
        states.push_back(enemy->GetState());
        // Only growth counts as a strike, because effects also leave the list when they finish.
        if (E()->GetEffects().size() > effects) ++strikes;
        effects = E()->GetEffects().size();
    }
    // One entry per frame, after the frame that began the attack. The combo of 3 returns to 51
    // twice, each time through 52, and ends in 50, the waiting state. With the first strike that
    // makes three.
    EXPECT_EQ(states, (std::vector<int16_t>{52, 51, 52, 51, 50}));
    EXPECT_EQ(strikes, 3u);
    EXPECT_EQ(enemy->GetComboRemaining(), 0);
}

TEST_F(EnemyUnitTest, AProjectileFallsToThePlayerAndHitsOnce) {
    EnemyInfo* enemy = One("TShot");
    ASSERT_TRUE(StepUntil([this] { return !E()->GetEffects().empty(); }, 200));
    EnemyEffectInfo* shot = E()->GetEffects().front();
    EXPECT_EQ(shot->m_nKind, EnemyInfo::kAttProjectile);
    EXPECT_EQ(shot->m_nDamage, 100);
    ASSERT_NE(shot->m_pEffect, nullptr);
    ASSERT_NE(shot->m_pHit, nullptr);
    EXPECT_EQ(shot->m_pHit->GetSprite(), nullptr);  // not before it lands
    // Thrown from the enemy, it fell its first step in the same frame.
    const float startY = shot->m_pEffect->GetPositionY();
    // Taken before the next step, so it shows the first fall of 10 below the enemy's own position;
    // the step after it must add another 10.
    EXPECT_FLOAT_EQ(startY, enemy->GetNode()->GetPositionY() - 10);
    H().Step(1);
    EXPECT_FLOAT_EQ(startY - shot->m_pEffect->GetPositionY(), 10);
    const float floor = BattleHarness::kWinH * 0.84507f * 0.2f;
    ASSERT_TRUE(StepUntil([shot] { return shot->m_bLanded; }, 200));
    // The projectile moves in steps of 10 but rests exactly at the floor, so its last step is cut
    // short. In that same frame its picture goes and the hit appears.
    EXPECT_FLOAT_EQ(shot->m_pEffect->GetPositionY(), floor);
    EXPECT_NE(shot->m_pHit->GetSprite(), nullptr);
    EXPECT_EQ(shot->m_pEffect->GetSprite(), nullptr);
    EXPECT_TRUE(StepUntil([this] { return E()->GetEffects().empty(); }, 100));
}

TEST_F(EnemyUnitTest, ASelfHealRestoresItsHealthUpToTheMaximum) {
    EnemyInfo* enemy = One("THeals");
    enemy->SetHP(20);
    ASSERT_TRUE(StepUntil([enemy] { return enemy->GetHP() > 20; }, 100));
    // 20 plus the row's Health of 50 makes 70. The next heal would reach 120 and is cut to the
    // maximum of 100.
    EXPECT_EQ(enemy->GetHP(), 70);  // Health 50
    ASSERT_TRUE(StepUntil([enemy] { return enemy->GetHP() > 70; }, 100));
    EXPECT_EQ(enemy->GetHP(), 100);
    EXPECT_FALSE(E()->GetNumbers().empty());  // its heal numbers
}

TEST_F(EnemyUnitTest, AConfusedEnemyHurtsItselfAndNotThePlayer) {
    EnemyInfo* enemy = One("TTough");
    enemy->SetComfuse(600, "", {});
    ASSERT_TRUE(enemy->GetComfuseBuff().IsActive());
    ASSERT_TRUE(StepUntil([enemy] { return enemy->GetState() == EnemyInfo::kStateAttacking; }, 100));
    ASSERT_TRUE(StepUntil([enemy] { return enemy->GetState() == EnemyInfo::kStateWaiting; }, 100));
    // The attack is followed from its start back to waiting, so the full combo of three has run: 3
    // blows of 100 leave 700. The empty effect list shows that none of them was sent to the
    // player.
    EXPECT_EQ(enemy->GetHP(), 1000 - 3 * 100);  // three strikes of its own attack
    EXPECT_TRUE(E()->GetEffects().empty());
}

TEST_F(EnemyUnitTest, PlainDamageNumbersQueueFiveFramesApartAndTheSixthShowsAtOnce) {
    EnemyInfo* enemy = One("TNone");
    // All six hits land without a step between them. Five numbers are held in the queue and the
    // sixth goes straight to the battle's list, so a burst of hits cannot make the queue longer.
    for (int i = 0; i < 6; ++i) enemy->TakeDamage(1, false);
    EXPECT_EQ(enemy->GetQueuedNumbers(), 5u);
    EXPECT_EQ(E()->GetNumbers().size(), 1u);
    std::vector<int> shownAt;
    size_t shown = 1;
    for (int f = 1; f <= 30; ++f) {
        H().Step(1);
        if (E()->GetNumbers().size() + 0 > shown) shownAt.push_back(f);
        shown = E()->GetNumbers().size();
    }
    // The queue gives out its first number on the very next frame and then one every five, so the
    // five waiting numbers are gone by frame 21.
    EXPECT_EQ(shownAt, (std::vector<int>{1, 6, 11, 16, 21}));
    EXPECT_EQ(enemy->GetQueuedNumbers(), 0u);
}

TEST_F(EnemyUnitTest, AKilledEnemyCountsItsKillDisappearsAndIsDeleted) {
    EnemyInfo* enemy = One("TSlow");
    const uint32_t serial = enemy->GetSerial();
    ASSERT_NE(E()->GetClearType(), nullptr);
    const int kills = E()->GetClearType()->GetTargetNum();
    enemy->TakeDamage(150, true);
    // The hit takes more than the 100 HP, but the change to the dead state and the count of the
    // kill are only looked for after the next frame.
    H().Step(1);
    EXPECT_EQ(enemy->GetState(), EnemyInfo::kStateDead);
    EXPECT_EQ(E()->GetClearType()->GetTargetNum(), kills + 1);
    EXPECT_EQ(enemy->GetBloodBar(), nullptr);
    EXPECT_NE(enemy->GetGoneAnime()->GetSprite(), nullptr);
    EXPECT_FALSE(enemy->IsOnField());
    // Looked up by serial because the enemy is deleted along the way, after which the pointer must
    // not be used. The kill count is read once more to show that the deletion adds nothing to it.
    ASSERT_TRUE(StepUntil([this, serial] { return E()->FindEnemy(serial) == nullptr; }, 300));
    EXPECT_EQ(E()->GetClearType()->GetTargetNum(), kills + 1);  // counted once
}

TEST_F(EnemyUnitTest, TheMaximumHpIsAtLeastOne) {
    OneRow("1;TDead,1;TMinus,1;TSlow");
    // Seven frames bring all three into the list while the two without HP are still there to be
    // read; the list keeps the order of the cells.
    H().Step(7);
    ASSERT_EQ(E()->GetVecEnemy().size(), 3u);
    EXPECT_FLOAT_EQ(E()->GetVecEnemy()[0]->GetMaxHP(), 1);
    EXPECT_FLOAT_EQ(E()->GetVecEnemy()[1]->GetMaxHP(), 1);
    EXPECT_FLOAT_EQ(E()->GetVecEnemy()[2]->GetMaxHP(), 100);
    // Those without HP die as they enter.
    ASSERT_TRUE(StepUntil([this] { return E()->GetVecEnemy().size() == 1; }, 300));
}

TEST_F(EnemyUnitTest, AHitShowsTheBarForASecondAndAHealNeverPassesTheMaximum) {
    EnemyInfo* enemy = One("TNone");
    enemy->TakeDamage(40, false);
    EXPECT_EQ(enemy->GetHP(), 60);
    EXPECT_FLOAT_EQ(enemy->GetBloodFrame()->GetPositionY(), enemy->GetShownBloodY());
    H().Step(30);
    EXPECT_FLOAT_EQ(enemy->GetBloodFrame()->GetPositionY(), enemy->GetShownBloodY());
    // 61 frames after the hit, one more than the second. The bar is hidden by moving it 10000 up
    // and not by removing it, so its position tells whether it shows.
    H().Step(31);
    EXPECT_FLOAT_EQ(enemy->GetBloodFrame()->GetPositionY(), enemy->GetShownBloodY() + 10000);
    enemy->Heal(1000);
    EXPECT_EQ(enemy->GetHP(), 100);
}

TEST_F(EnemyUnitTest, AHitShakesTheEnemyBackToItsPlaceAndFlashesItRedAndBack) {
    EnemyInfo* enemy = One("TNone");
    const float x = enemy->GetNode()->GetPositionX();
    // A fixed draw of 0 makes both chances succeed for this one call. Clearing it straight
    // afterwards gives later draws their usual source back.
    BattleRandom::SetDraw([]() -> long { return 0; });  // both one-in-n chances come up
    enemy->AttackedEffect();
    BattleRandom::SetDraw(nullptr);
    std::vector<float> moves;
    uint8_t lowest = 255;
    for (int f = 0; f < 40; ++f) {
        const float before = enemy->GetNode()->GetPositionX();
        H().Step(1);
        // The shake is read as the move in each frame, not as a position, so that it can be
        // compared with the signed steps below.
        if (f < 5) moves.push_back(enemy->GetNode()->GetPositionX() - before);
        lowest = std::min(lowest, enemy->GetIdleMovie()->GetColor().g);
        // Red stays at 255 throughout: the flash comes from lowering the other channels, which is
        // why green is the one followed.
        EXPECT_EQ(enemy->GetIdleMovie()->GetColor().r, 255);
    }
    const float s = BattleHarness::kWinW * 0.121875f * 0.08f;
    ASSERT_EQ(moves.size(), 5u);
    // The steps add up to zero (-1 + 2 - 2 + 2 - 1), which is what brings the enemy back to x.
    // Changing one of them alone would leave it displaced after each hit.
    const float expected[] = {-s, 2 * s, -2 * s, 2 * s, -s};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(moves[i], expected[i], 1e-3);
    EXPECT_NEAR(enemy->GetNode()->GetPositionX(), x, 1e-3);
    EXPECT_LE(lowest, 32);
    EXPECT_EQ(enemy->GetIdleMovie()->GetColor().g, 255);  // white again
    EXPECT_EQ(enemy->GetIdleMovie()->GetColor().b, 255);
}

// The sample stage of a named target: the ogre chief comes in the second wave with its mark, and the stage
// is won once it falls.
TEST_F(BattleTest, ANamedTargetIsMarkedAndItsKillWinsTheStage) {
    // Built on BattleTest and not on the enemy fixture, so the stage runs with its own waves and
    // tables.
    ASSERT_NE(H().Open("s10001-3"), nullptr);
    EnemyManager* e = H().Manager()->GetStageManager()->GetEnemyManager();
    ASSERT_NE(e->GetClearType2(), nullptr);
    EXPECT_EQ(e->GetClearType2()->GetTargetSize(), 1);  // from the wave file's counted cell
    ASSERT_TRUE(H().StepUntil(
        [e] {
            // The condition also acts: on each frame it sets the HP of enemies on the field to 0,
            // except for E2003, which is given its own HP again. This clears the first wave and
            // keeps the target alive until it stands on the field.
            for (EnemyInfo* enemy : e->GetVecEnemy())
                if (enemy->IsOnField()) enemy->SetHP(enemy->GetID() == "E2003" ? enemy->GetHP() : 0);
            return e->GetWaveIndex() == 1 && !e->GetVecEnemy().empty() &&
                   e->GetVecEnemy().front()->IsOnField();
        },
        1200));
    for (EnemyInfo* enemy : e->GetVecEnemy()) {
        SCOPED_TRACE(enemy->GetID());
        const bool target = enemy->GetID() == "E2003";
        ASSERT_EQ(enemy->GetTargetMark() != nullptr, target);
        if (!target) continue;
        EXPECT_FLOAT_EQ(enemy->GetTargetMark()->GetPositionX(), enemy->GetNode()->GetPositionX());
        EXPECT_NEAR(enemy->GetTargetMark()->GetPositionY(), enemy->GetShownBloodY(), 1);
        enemy->SetHP(0);
    }
    // Setting the HP to 0 does not win the stage by itself; that takes frames to follow. The
    // target size then falls from 1 to 0 while the number of kills rises to 1.
    EXPECT_FALSE(StageManager::s_bStagePass);
    EXPECT_TRUE(H().StepUntil([] { return StageManager::s_bStagePass; }, 600));
    EXPECT_EQ(e->GetClearType2()->GetTargetSize(), 0);
    EXPECT_EQ(e->GetClearType2()->GetTargetNum(), 1);
}

}  // namespace
}  // namespace battletest
