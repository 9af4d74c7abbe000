// The eight enemy debuffs: what each does while it runs and when it ends, restarts, the enemies that ignore
// them, and the icon cycler.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "battle/BattleManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"

namespace battletest {
namespace {

const std::vector<std::string> kIcon = {"Icon_1.png", "Icon_2.png"};
const char kAtlas[] = "SkillEffect";

// The sample's standing shaman (E3005: 600 HP, ATT 30, attacks every 3 s) and palisade (E2004, EnemyType 4).
class DebuffTest : public EnemyTest {
protected:
    // The id lands in column 3 of row 0, so "E3005" gives the row "tag,,,,1;E3005". The wait
    // matters because an enemy still entering takes no debuff. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value, so a failed wait still returns
    // First(), which may be null.
    EnemyInfo* One(const char* id) {
        OneRow(std::string(",,,1;") + id);
        EXPECT_TRUE(UntilOnField());
        return First();
    }
};

// One row of the table below. Start receives the enemy and the duration; running and ended receive
// the enemy alone and hold the checks. Durations are even, so that the two halves stepped by the
// loop add up to the whole.
struct DebuffCase {
    const char* name;
    int duration;  // nominal frames
    std::function<void(EnemyInfo*, int)> start;
    std::function<void(EnemyInfo*)> running;  // checked half way
    std::function<void(EnemyInfo*)> ended;    // checked after the duration
};

TEST_F(DebuffTest, EachDebuffActsWhileItRunsAndStopsAfterItsDuration) {
    const std::vector<DebuffCase> cases = {
        {"attack down by a share", 60, [](EnemyInfo* e, int d) { e->SetAttDownBuff(0.5f, d, kAtlas, kIcon); },
         [](EnemyInfo* e) { EXPECT_EQ(e->GetAttack(), 15); },
         [](EnemyInfo* e) {
             // The sample's ATT of 30 halves to 15 under the share of 0.5 and must come back in
             // full, which shows that the debuff changes what GetAttack returns and not the base
             // value for good.
             EXPECT_EQ(e->GetAttack(), 30);
             EXPECT_FLOAT_EQ(e->GetAttDownBuff().GetValue(), 0);
         }},
        {"defence down", 60, [](EnemyInfo* e, int d) { e->SetDefDownBuff(0.2f, d, kAtlas, kIcon); },
         [](EnemyInfo* e) {
             EXPECT_TRUE(e->GetDefDownBuff().IsActive());
             EXPECT_FLOAT_EQ(e->GetDefDownBuff().GetValue(), 0.2f);
         },
         [](EnemyInfo* e) {
             EXPECT_FALSE(e->GetDefDownBuff().IsActive());
             EXPECT_FLOAT_EQ(e->GetDefDownBuff().GetValue(), 0);
         }},
        {"slow", 900, [](EnemyInfo* e, int) { e->SetTimeTickBuff(60, kAtlas, kIcon); },
         [](EnemyInfo* e) { EXPECT_FLOAT_EQ(e->ExtraAttackDelay(), 60); },
         [](EnemyInfo* e) {
             // This setter takes an amount and no duration: 60 is the extra delay read back half
             // way. The 900 in the table only tells the loop when to look, so it must match how
             // long the slow lasts by itself.
             EXPECT_FLOAT_EQ(e->ExtraAttackDelay(), 0);
             EXPECT_FALSE(e->GetTimeTickBuff().IsActive());
         }},
        {"confuse", 60, [](EnemyInfo* e, int d) { e->SetComfuse(d, kAtlas, kIcon); },
         [](EnemyInfo* e) { EXPECT_TRUE(e->GetComfuseBuff().IsActive()); },
         [](EnemyInfo* e) { EXPECT_FALSE(e->GetComfuseBuff().IsActive()); }},
        {"faint while waiting", 60, [](EnemyInfo* e, int d) { e->SetFaint(d, kAtlas, kIcon); },
         [](EnemyInfo* e) {
             // A faint keeps a list of the movies it froze so that it can release them. The enemy
             // was waiting, so the list holds just the idle movie; the cast gives the expected
             // vector the element type of the getter.
             EXPECT_EQ(e->GetFaintBuff().GetPausedMovies(),
                       (std::vector<CCAnimeEx*>{static_cast<CCAnimeEx*>(e->GetIdleMovie())}));
         },
         [](EnemyInfo* e) {
             EXPECT_FALSE(e->GetFaintBuff().IsActive());
             EXPECT_TRUE(e->GetFaintBuff().GetPausedMovies().empty());
         }},
        {"frog", 60, [](EnemyInfo* e, int d) { e->SetFrog(d, kAtlas, kIcon); },
         [](EnemyInfo* e) {
             ASSERT_NE(e->GetFrogBuff().GetIcon(), nullptr);
             EXPECT_NE(e->GetFrogBuff().GetIcon()->GetSprite(), nullptr);  // the frog stands in its place
             // The frog's picture is visible from the start and is kept out of the icon cycler,
             // which would otherwise hide it in turn like the icons of other debuffs.
             EXPECT_FALSE(e->GetBuffManager().IsRegistered(&e->GetFrogBuff()));
         },
         [](EnemyInfo* e) {
             EXPECT_EQ(e->GetFrogBuff().GetIcon(), nullptr);
             EXPECT_EQ(e->GetState(), EnemyInfo::kStateWaiting);
         }},
    };
    for (const DebuffCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A battle of its own for each case: a cleared field wins the stage, whose win frame pauses and
        // leaves the battle within the longer cases.
        ASSERT_NE(H().Open(kStage), nullptr);
        EnemyInfo* enemy = One("E3005");
        // The serial identifies the enemy without touching it. Looking it up before the half-way
        // checks proves that the pointer still refers to a living enemy and that the lambdas may
        // use it.
        const uint32_t serial = enemy->GetSerial();
        c.start(enemy, c.duration);
        H().Step(c.duration / 2);
        ASSERT_EQ(E()->FindEnemy(serial), enemy);
        c.running(enemy);
        // One frame beyond the duration: with 60 the checks run after frames 30 and 61, with 900
        // after 450 and 901. The extra frame keeps the test off the exact frame of the end.
        H().Step(c.duration / 2 + 1);
        c.ended(enemy);
    }
}

TEST_F(DebuffTest, AttackDownReadsAShareOrAnAmountAndNeverLeavesLessThanOne) {
    EnemyInfo* enemy = One("E1002");  // ATT 25
    const struct {
        float value;
        // Values below 1 in size are shares and the rest are amounts, with 1 itself an amount:
        // from 25, 0.2 takes 5 and leaves 20, while 1 leaves 24. Negative values raise the attack.
        // 25 would leave 0 and 150 less than that, so both stop at 1.
        int attack;
    } cases[] = {{0.2f, 20}, {-0.2f, 30}, {5, 20}, {1, 24}, {-1, 26}, {25, 1}, {150, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Each value replaces the debuff still running from the previous pass and counts from the
        // base of 25. If they piled up, the second case would start from 20 and miss its 30.
        enemy->SetAttDownBuff(c.value, 600, kAtlas, kIcon);
        EXPECT_EQ(enemy->GetAttack(), c.attack);
    }
}

TEST_F(DebuffTest, DamageOverTimeTicksEveryHalfSecondUntilItsDurationIsSpent) {
    EnemyInfo* enemy = One("E3005");
    enemy->SetDotBuff(12, 90, kAtlas, kIcon);
    std::vector<int> ticks;
    size_t numbers = E()->GetNumbers().size();
    int hp = enemy->GetHP();
    // Both baselines are taken again after each frame, because older numbers may leave the list
    // while the test runs. The 150 frames go well past the duration of 90, so a tick too many
    // would be recorded.
    for (int f = 1; f <= 150; ++f) {
        H().Step(1);
        if (enemy->GetHP() != hp) {
            ticks.push_back(f);
            EXPECT_EQ(hp - enemy->GetHP(), 12);
            EXPECT_EQ(E()->GetNumbers().size(), numbers + 1);  // an "other" number, shown at once
        }
        hp = enemy->GetHP();
        numbers = E()->GetNumbers().size();
    }
    // The tick on the last frame of the duration still counts: 90 frames at 30 apart give three
    // ticks of 12, hence the 36 taken from 600.
    EXPECT_EQ(ticks, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(enemy->GetHP(), 600 - 36);
    EXPECT_FALSE(enemy->GetDotBuff().IsActive());
}

TEST_F(DebuffTest, DamageOnAttackHurtsTheEnemyAtEachOfItsAttacks) {
    EnemyInfo* enemy = One("E1002");  // 450 HP, a melee blow every 3.5 s
    enemy->SetAttDot(15, 1200, kAtlas, kIcon);
    ASSERT_TRUE(StepUntil([enemy] { return enemy->GetState() == EnemyInfo::kStateAttacking; }, 300));
    // The damage is already there on the frame in which the state turns to attacking, so 450 has
    // become 435 without another step.
    EXPECT_EQ(enemy->GetHP(), 450 - 15);
    EXPECT_FALSE(E()->GetEffects().empty());  // and the blow still reaches the player
}

TEST_F(DebuffTest, AFaintFreezesTheEnemyAndItsAttackGoesOnWhereItStopped) {
    EnemyInfo* enemy = One("E3005");
    const float timer = enemy->GetAttackTimer();
    enemy->SetFaint(60, kAtlas, kIcon);
    // The checks bracket the 60 frames: after 59 the timer has not moved at all, and after 61 it
    // runs on from the same value.
    H().Step(59);
    EXPECT_FLOAT_EQ(enemy->GetAttackTimer(), timer);  // it waits no further
    H().Step(2);
    EXPECT_GT(enemy->GetAttackTimer(), timer);

    // Fainted while attacking: the attack's movie is the one that freezes.
    ASSERT_TRUE(StepUntil([enemy] { return enemy->GetState() == EnemyInfo::kStateAttacking; }, 300));
    enemy->SetFaint(30, kAtlas, kIcon);
    EXPECT_EQ(enemy->GetFaintBuff().GetPausedMovies(),
              (std::vector<CCAnimeEx*>{static_cast<CCAnimeEx*>(enemy->GetAttackMovie())}));
    // Twenty of the 30 fainted frames pass with the attack held. The 30 frames allowed next must
    // cover the remaining ten and the rest of the movie, so the attack has to resume and not start
    // over from a new wait.
    H().Step(20);
    EXPECT_EQ(enemy->GetState(), EnemyInfo::kStateAttacking);
    EXPECT_TRUE(StepUntil([enemy] { return enemy->GetState() == EnemyInfo::kStateWaiting; }, 30));
}

TEST_F(DebuffTest, ASecondDebuffOfARunningKindRestartsItAndKeepsOneIcon) {
    EnemyInfo* enemy = One("E3005");
    enemy->SetComfuse(60, kAtlas, kIcon);
    CCAnimeEx* icon = enemy->GetComfuseBuff().GetIcon();
    ASSERT_NE(icon, nullptr);
    H().Step(40);
    enemy->SetComfuse(60, kAtlas, kIcon);
    EXPECT_EQ(enemy->GetComfuseBuff().GetIcon(), icon);
    EXPECT_EQ(enemy->GetBuffManager().GetSize(), 1u);
    // This is frame 99 after the first call. Without the restart at frame 40 the debuff would have
    // ended at 60; two more frames take it past the second end, at 100.
    H().Step(59);
    EXPECT_TRUE(enemy->GetComfuseBuff().IsActive());
    H().Step(2);
    EXPECT_FALSE(enemy->GetComfuseBuff().IsActive());
}

TEST_F(DebuffTest, EnemiesOffTheFieldTakeNoDebuffAndStillOnesIgnoreFaintConfuseAndFrog) {
    OneRow(",,,1;E1001");  // slides in from above
    // Eight frames are enough for the enemy to exist but not to finish its slide, which the ASSERT
    // on its state confirms before the debuffs are tried.
    H().Step(8);
    EnemyInfo* entering = First();
    ASSERT_EQ(entering->GetState(), EnemyInfo::kStateEntering);
    entering->SetAttDownBuff(0.5f, 60, kAtlas, kIcon);
    entering->SetDotBuff(5, 60, kAtlas, kIcon);
    entering->SetFaint(60, kAtlas, kIcon);
    EXPECT_FALSE(entering->GetAttDownBuff().IsActive());
    EXPECT_FALSE(entering->GetDotBuff().IsActive());
    EXPECT_FALSE(entering->GetFaintBuff().IsActive());
    ASSERT_TRUE(Clear());

    EnemyInfo* wall = One("E2004");
    wall->SetFaint(60, kAtlas, kIcon);
    wall->SetComfuse(60, kAtlas, kIcon);
    wall->SetFrog(60, kAtlas, kIcon);
    EXPECT_FALSE(wall->GetFaintBuff().IsActive());
    EXPECT_FALSE(wall->GetComfuseBuff().IsActive());
    EXPECT_FALSE(wall->GetFrogBuff().IsActive());
    // The same standing palisade does take a defence debuff, so the three refusals above come from
    // the kind of debuff and not from the enemy being off the field.
    wall->SetDefDownBuff(0.3f, 60, kAtlas, kIcon);
    EXPECT_TRUE(wall->GetDefDownBuff().IsActive());
}

TEST_F(DebuffTest, TheIconsOfActiveDebuffsShowInTurnForHalfASecond) {
    EnemyInfo* enemy = One("E2004");
    enemy->SetAttDownBuff(0.1f, 600, kAtlas, kIcon);
    enemy->SetDefDownBuff(0.1f, 600, kAtlas, kIcon);
    CCAnimeEx* att = enemy->GetAttDownBuff().GetIcon();
    CCAnimeEx* def = enemy->GetDefDownBuff().GetIcon();
    const auto shown = [](CCAnimeEx* icon) { return icon->GetSprite() != nullptr; };
    // Not shown when the debuff starts; hide, show, hide, ... in turn, half a second each.
    std::string timeline;
    for (int half = 0; half < 6; ++half) {
        H().Step(30);
        timeline += shown(att) ? 'A' : (shown(def) ? 'D' : '-');
    }
    // A sample is taken every 30 frames. Each shown half second is followed by a hidden one, and
    // the two icons alternate, beginning with the defence icon although the attack debuff started
    // first.
    EXPECT_EQ(timeline, "-D-A-D");
    EXPECT_FALSE(shown(att) && shown(def));

    // One left: its icon blinks; none left: the cycler empties.
    enemy->SetAttDownBuff(0.1f, 60, kAtlas, kIcon);
    // Removing the debuff by hand must hide its icon at once, without waiting for the cycler's
    // next turn. The attack debuff, restarted with 60 frames, then runs out alone.
    enemy->GetBuffManager().DeleteEnemyBuffInfo(&enemy->GetDefDownBuff());
    EXPECT_FALSE(shown(def));
    H().Step(61);
    EXPECT_FALSE(enemy->GetAttDownBuff().IsActive());
    H().Step(2);
    EXPECT_EQ(enemy->GetBuffManager().GetSize(), 0u);
    EXPECT_FALSE(shown(att));
}

}  // namespace
}  // namespace battletest
