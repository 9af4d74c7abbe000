// Status skills: heal over time, buffs that never add up, the shield, enemy debuffs with and without their
// immediate hit, the fractional values of damage over time and of the immediate hits, and the reflect store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/BattleManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/BattleSkillType.h"

namespace battletest {
namespace {

class StatusTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        AddSkills(
            "HealOverTime,1,0,0,1,1,0,1,0,0,0,50,,800,HoT,10000,3000,0,,\n"
            "HealShare,1,0,0,1,1,0.25,1,0,0,0,40,SkillHeal,800,,,,0,,\n"
            "HealAmount,1,0,0,1,1,120.9,1,0,0,0,40,SkillHeal,800,,,,0,,\n");
        // id, chained kind, condition, interval ms, chance, type, value, animations.
        AddStatuses(
            "HoT,0,0,1000,10000,1,10,SkillFire|SkillHeal,,,,\n"
            "Up300,0,0,0,10000,3,300,SkillFire|SkillHeal,,,,\n"
            "Up500,0,0,0,10000,3,500,SkillFire|SkillHeal,,,,\n"
            "Shield,0,0,0,5000,11,0,SkillFire|SkillHeal,,,,\n"
            "Faint0,0,0,0,10000,16,0,SkillFire|SkillHeal,,,,\n"
            "Faint50,0,0,0,10000,16,50,SkillFire|SkillHeal,,,,\n"
            "Confuse0,0,0,0,10000,17,0,SkillFire|SkillHeal,,,,\n"
            "FrogShare,0,0,0,10000,15,0.1,SkillFire|SkillHeal,,,,\n"
            "DotShare,0,0,0,10000,2,0.05,SkillFire|SkillHeal,,,,\n"
            "Store,0,0,0,10000,19,0,SkillFire|SkillHeal,,,,\n");
        Runner("none");
    }
    // A status on the player, or on one random enemy of quality 1 and type 0, for the frames.
    bool Start(const std::string& id, float frames) {
        return M()->CreateStatus(id, frames, 0, {1}, {0}, {BattleSkillManager::kTargetRandom, 1}, -1, -1,
                                 SkillTargets());
    }
    // The frames (of the rendered rate) after which the player's HP went up, over `frames` frames.
    std::vector<int> HealFrames(int frames) {
        std::vector<int> at;
        for (int i = 1; i <= frames; ++i) {
            const float before = P()->GetHp();
            Frames(1);
            if (P()->GetHp() > before) at.push_back(i);
        }
        return at;
    }
};

TEST_F(StatusTest, AHealSkillHealsAShareOfTheMaximumHpOrAnAmountTruncated) {
    PlayerHp(500, 1000);
    ASSERT_TRUE(Launch("HealShare"));
    EXPECT_FLOAT_EQ(P()->GetHp(), 750);
    ASSERT_TRUE(UntilIdle());
    ASSERT_TRUE(Launch("HealAmount"));
    EXPECT_FLOAT_EQ(P()->GetHp(), 870);
}

TEST_F(StatusTest, AHealOverTimeHealsEachIntervalUntilItsDurationIsUsedUp) {
    PlayerHp(500, 1000);
    ASSERT_TRUE(Launch("HealOverTime"));
    EXPECT_EQ(HealFrames(200), (std::vector<int>{60, 120, 180}));
    EXPECT_FLOAT_EQ(P()->GetHp(), 530);
    EXPECT_TRUE(M()->GetVecSkill().empty());  // ended on the frame after its last tick
}

TEST_F(StatusTest, AHealOverTimeKeepsItsSecondsAtThirtyFramesASecond) {
    H().SetFrameRate(30);
    BattleManager::ResetRateSampler(30);
    PlayerHp(500, 1000);
    ASSERT_TRUE(Launch("HealOverTime"));
    EXPECT_EQ(HealFrames(100), (std::vector<int>{30, 60, 90}));
    EXPECT_TRUE(M()->GetVecSkill().empty());
}

TEST_F(StatusTest, TwoAttackUpsReadAsTheStrongerAndThenAsTheOneLeft) {
    ASSERT_TRUE(Start("Up300", 120));
    ASSERT_TRUE(Start("Up500", 60));
    EXPECT_FLOAT_EQ(P()->GetMaxBuffAtt(), 500);
    Frames(70);
    EXPECT_FLOAT_EQ(P()->GetMaxBuffAtt(), 300);
    Frames(60);
    EXPECT_FLOAT_EQ(P()->GetMaxBuffAtt(), 0);
    EXPECT_TRUE(P()->GetStateInfo().GetList2(PlayerStateInfo::kBuffAtt)->empty());
}

TEST_F(StatusTest, AShieldOfHalfAChanceAbsorbsAboutHalfTheHitsWhole) {
    PlayerHp(1000000, 1000000);
    ASSERT_TRUE(Start("Shield", 100000));
    int absorbed = 0;
    const int hits = 400;
    for (int i = 0; i < hits; ++i) {
        const float before = P()->GetHp();
        P()->Attacked(100);
        if (P()->GetHp() == before) ++absorbed;
    }
    EXPECT_GT(absorbed, hits * 4 / 10);
    EXPECT_LT(absorbed, hits * 6 / 10);
}

TEST_F(StatusTest, EnemyDebuffsAndTheirImmediateHits) {
    struct Case {
        const char* status;
        int hpAfter;      // an immediate hit's loss; a share of the maximum HP for a fraction
        size_t pictures;  // hit pictures shown
        bool (*active)(EnemyInfo*);
    } const cases[] = {
        {"Faint0", 1000, 0, [](EnemyInfo* e) { return e->GetFaintBuff().IsActive(); }},
        {"Faint50", 950, 1, [](EnemyInfo* e) { return e->GetFaintBuff().IsActive(); }},
        {"Confuse0", 1000, 1, [](EnemyInfo* e) { return e->GetComfuseBuff().IsActive(); }},
        {"FrogShare", 900, 1, [](EnemyInfo* e) { return e->GetFrogBuff().IsActive(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Grid({",,,1;A"});
        EnemyInfo* enemy = At(0, 3);
        ASSERT_TRUE(Start(c.status, 120));
        EXPECT_TRUE(c.active(enemy));
        EXPECT_EQ(enemy->GetHP(), c.hpAfter);
        EXPECT_EQ(M()->GetVecSkill().back()->GetVecEffect().size(), c.pictures);
        ASSERT_TRUE(UntilIdle());
        EXPECT_FALSE(c.active(enemy));
        enemy->SetHP(0);
        ASSERT_TRUE(H().StepUntil([this] { return E()->GetVecEnemy().empty(); }, 600));
    }
}

TEST_F(StatusTest, ADamageOverTimeOfAFractionTakesThatShareOfTheEnemysMaximumHpEachTick) {
    Grid({",,,1;A"});
    ASSERT_TRUE(Start("DotShare", 90));  // three ticks of half a second
    ASSERT_TRUE(UntilIdle());
    Frames(120);
    EXPECT_EQ(At(0, 3)->GetHP(), 850);
}

TEST_F(StatusTest, AReflectStoreReturnsWhatItCollectedToAnEnemy) {
    Grid({",,,1;A"});
    ASSERT_TRUE(Start("Store", 30));
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(At(0, 3)->GetHP(), 1000);  // nothing collected, nothing dealt

    ASSERT_TRUE(Start("Store", 30));
    P()->SetDamageReflect(40);
    P()->SetDamageReflect(2);
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(At(0, 3)->GetHP(), 958);
    EXPECT_TRUE(P()->GetStateInfo().GetList1(PlayerStateInfo::kReflectStore)->empty());
}

}  // namespace
}  // namespace battletest
