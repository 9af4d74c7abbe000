// Skill effects on the enemy grid: the column projectile, the through projectile over a large enemy, splash
// at a grid corner, the off-target ratio, and a homing strike whose target dies on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/skill/BattleEffectType1.h"
#include "battle/skill/BattleEffectType8.h"
#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/BattleSkillType.h"

namespace battletest {
namespace {

const char kFull[] = "1;A,1;A,1;A,1;A,1;A,1;A,1;A";

class EffectTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // id, qualities, types, off-target ratio, strikes, value, splash kind and ratio, pattern.
        AddSkills(
            "Column,1,0,0,1,1,0.1,1,0,0,0,13,SkillFire|SkillHeal,800,,,,0,,\n"
            "Through,1,0|4,0,1,1,0.1,1,0,0,0,16,SkillFire|SkillHeal,800,,,,0,,\n"
            "Corner,1,0,0,1,1,0.1,1,0,4,5000,13,SkillFire|SkillHeal,800,,,,0,,\n"
            "OffTarget,1,0,0,1,1,500,1,0,0,0,16,SkillFire|SkillHeal,800,,,,0,,\n"
            "Homing,1,0,0,1,1,0.1,1,0,0,0,12,SkillFire|SkillHeal,800,,,,0,,\n");
    }
    // HP lost by every enemy, by its top-left cell.
    std::vector<std::vector<int>> Losses() const {
        std::vector<std::vector<int>> lost(4, std::vector<int>(7, 0));
        for (const EnemyInfo* e : E()->GetVecEnemy())
            lost[e->GetRow()][e->GetColumn()] = static_cast<int>(e->GetMaxHP()) - e->GetHP();
        return lost;
    }
};

TEST_F(EffectTest, AColumnProjectileThatMeetsNobodyPlaysItsImpactAtTheTop) {
    Grid({",,,1;A"});
    ASSERT_TRUE(Launch("Column"));
    const BattleEffectType1* shot = nullptr;
    for (int i = 0; i < 600 && !shot; ++i) {
        Frames(1);
        const auto& effects = M()->GetVecSkill().front()->GetVecEffect();
        if (!effects.empty()) shot = static_cast<const BattleEffectType1*>(effects.front());
    }
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(H().StepUntil(
        [&] {
            M()->Run();
            return shot->GetState() == BattleEffectType1::kImpactPlaying;
        },
        600));
    EXPECT_GE(shot->GetPoint().y, shot->GetTarget());
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(At(0, 3)->GetHP(), 1000);
}

TEST_F(EffectTest, AThroughProjectileHitsALargeEnemyOnce) {
    Grid({",,1;d|L,d,d", ",,d,d,d"});
    ASSERT_NE(At(0, 2), nullptr);
    ASSERT_TRUE(Launch("Through"));
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(At(0, 2)->GetHP(), 900);  // a tenth of its HP, once
}

TEST_F(EffectTest, SplashAtAGridCornerReachesItsThreeNeighboursWithTheShareUnscaled) {
    Grid({kFull, kFull, kFull, kFull});
    ASSERT_TRUE(Launch("Corner"));
    ASSERT_TRUE(UntilIdle());
    std::vector<std::vector<int>> expected(4, std::vector<int>(7, 0));
    expected[3][0] = expected[2][0] = expected[2][1] = expected[3][1] = 100;
    EXPECT_EQ(Losses(), expected);
}

TEST_F(EffectTest, AnEnemyOutsideTheTargetListsWithoutAnOffTargetRatioTakesTheDamageOfAValueOfOne) {
    Grid({",,,1;B"});
    ASSERT_TRUE(Launch("OffTarget"));
    ASSERT_TRUE(UntilIdle());
    const int lost = 1000 - At(0, 3)->GetHP();
    EXPECT_GE(lost, 1);
    EXPECT_LE(lost, 2);
}

TEST_F(EffectTest, AHomingStrikeWhoseTargetDiesOnTheWayIsDropped) {
    Grid({",,,1;A", ",,,,,,1;B"});
    EnemyInfo* target = At(0, 3);
    EnemyInfo* other = At(1, 6);
    ASSERT_TRUE(Launch("Homing"));
    const BattleEffectType8* shot = nullptr;
    for (int i = 0; i < 600 && !shot; ++i) {
        Frames(1);
        const auto& effects = M()->GetVecSkill().front()->GetVecEffect();
        if (!effects.empty()) shot = static_cast<const BattleEffectType8*>(effects.front());
    }
    ASSERT_NE(shot, nullptr);
    // The homing strike picks a target matching the skill's lists: the enemy of quality 1.
    EXPECT_EQ(shot->GetTargetRow(), 0);
    EXPECT_EQ(shot->GetTargetColumn(), 3);
    target->SetHP(0);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(other->GetHP(), 1000);
}

}  // namespace
}  // namespace battletest
