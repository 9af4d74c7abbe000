// How skill objects start, chain and end: chained statuses of skills, statuses and hits, the start
// animation and its wait flag, target picking, and the rows and values that must end a skill at once
// instead of running for ever or dividing by zero.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/BattleManager.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/BattleSkillType.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

class LifecycleTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        AddSkills(
            // id, qualities, types, off-target ratio, waves, strikes, value, multiple, critical, splash kind
            // and ratio, type, animations, time, status, chance, status ms, kind, pattern, start animation.
            "HealThenUp,1,0,0,1,1,10,1,0,0,0,40,SkillHeal,800,Up300,10000,1000,1,,\n"
            "HealEndUp,1,0,0,1,1,10,1,0,0,0,40,SkillHeal,800,Up300,10000,1000,3,,\n"
            "DefChained,1,0,0,1,1,0,1,0,0,0,50,,800,DefThenUp,10000,1000,0,,\n"
            "DefTicking,1,0,0,1,1,0,1,0,0,0,50,,800,DefTick,10000,1000,0,,\n"
            "DefEnding,1,0,0,1,1,0,1,0,0,0,50,,800,DefEnd,10000,1000,0,,\n"
            "DefTickingNever,1,0,0,1,1,0,1,0,0,0,50,,800,DefTickZero,10000,1000,0,,\n"
            "Looping,1,0,0,1,1,0,1,0,0,0,50,,800,Loop,10000,1000,0,,\n"
            "HitFaint,1,0,0,1,1,0.1,1,0,0,0,16,SkillFire|SkillHeal,800,Faint,10000,1000,1,,\n"
            "KillFaint,1,0,0,1,1,0.1,1,0,0,0,16,SkillFire|SkillHeal,800,Faint,10000,1000,6,,\n"
            "NoWait,1,0,0,1,1,0,1,0,0,0,41,,800,,,,0,,SkillFire|1|0\n"
            "Wait,1,0,0,1,1,0,1,0,0,0,41,,800,,,,0,,SkillFire|1|1\n"
            "WaitTop,1,0,0,1,1,0,1,0,0,0,41,,800,,,,0,,SkillFire|0|1\n"
            "ZeroTime,1,0,0,1,1,0.1,1,0,0,0,13,SkillFire|SkillHeal,0,,,,0,,\n"
            "HotNoInterval,1,0,0,1,1,0,1,0,0,0,50,,800,HotZero,10000,3000,0,,\n"
            "AutoNoStep,1,0,0,1,1,0,1,0,0,0,42,,3000,,,,0,,\n"
            "RandNobody,1,0,0,1,3,0.1,1,0,0,0,0,SkillFire|SkillHeal,800,,,,0,,\n"
            "AllNobody,1,0,0,1,3,0.1,1,0,0,0,1,SkillFire|SkillHeal,800,,,,0,,\n"
            "HomingNobody,1,0,0,1,3,0.1,1,0,0,0,12,SkillFire|SkillHeal,800,,,,0,,\n"
            "RowsNobody,1,0,0,1,2,0.1,1,0,0,0,10,SkillFire|SkillHeal,800,,,,0,,\n"
            "FaintNobody,1,0,0,1,1,0,1,0,0,0,50,,800,Faint,10000,1000,0,3|2,\n");
        AddStatuses(
            "Up300,0,0,0,10000,3,300,SkillFire|SkillHeal,,,,\n"
            "DefThenUp,1,0,0,10000,4,50,SkillFire|SkillHeal,Up300,10000,2000,\n"
            "DefTick,2,0,500,10000,4,50,SkillFire|SkillHeal,Up300,10000,2000,\n"
            "DefEnd,3,0,0,10000,4,50,SkillFire|SkillHeal,Up300,10000,2000,\n"
            "DefTickZero,2,0,0,10000,4,50,SkillFire|SkillHeal,Up300,10000,2000,\n"
            "Loop,1,0,0,10000,3,10,SkillFire|SkillHeal,Loop,10000,1000,\n"
            "Faint,0,0,0,10000,16,0,SkillFire|SkillHeal,,,,\n"
            "HotZero,0,0,0,10000,1,10,SkillFire|SkillHeal,,,,\n");
        PlayerHp(500, 1000);
        Runner("none");
    }
    size_t AttackUps() const { return P()->GetStateInfo().GetList2(PlayerStateInfo::kBuffAtt)->size(); }
};

TEST_F(LifecycleTest, ChainedStatusesStartWhenTheirKindSays) {
    struct Case {
        const char* skill;
        int frames;             // run after the launch
        size_t upsAfterLaunch;  // chained attack-ups
        size_t upsAfterFrames;
    } const cases[] = {
        {"HealThenUp", 1, 1, 1},   // at the heal's start
        {"HealEndUp", 30, 0, 1},   // once the heal's animation has played
        {"DefChained", 1, 1, 1},   // at the status's start
        {"DefTicking", 61, 0, 2},  // every 30 frames of its 60
        {"DefEnding", 70, 0, 1},   // at its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        ASSERT_TRUE(Launch(c.skill));
        EXPECT_EQ(AttackUps(), c.upsAfterLaunch);
        Frames(c.frames);
        EXPECT_EQ(AttackUps(), c.upsAfterFrames);
        Runner("none");
    }
}

TEST_F(LifecycleTest, AStatusThatChainsItselfStopsAtTheChainLimit) {
    ASSERT_TRUE(Launch("Looping"));
    EXPECT_EQ(M()->GetVecSkill().size(), static_cast<size_t>(BattleSkillManager::kMaxChainDepth));
    EXPECT_EQ(AttackUps(), static_cast<size_t>(BattleSkillManager::kMaxChainDepth));
}

TEST_F(LifecycleTest, AHitChainsOnTheEnemyItHitAndAKillChainOnlyOnAKill) {
    Grid({",,,1;A"});
    EnemyInfo* enemy = At(0, 3);
    ASSERT_TRUE(Launch("HitFaint"));
    ASSERT_TRUE(H().StepUntil(
        [&] {
            M()->Run();
            return enemy->GetHP() < 1000;
        },
        600));
    EXPECT_TRUE(enemy->GetFaintBuff().IsActive());
    ASSERT_TRUE(UntilIdle());

    ASSERT_TRUE(Launch("KillFaint"));
    ASSERT_TRUE(H().StepUntil(
        [&] {
            M()->Run();
            return enemy->GetHP() < 900;
        },
        600));
    EXPECT_FALSE(enemy->GetFaintBuff().IsActive());  // the hit left it alive
    ASSERT_TRUE(UntilIdle());

    enemy->SetHP(50);
    ASSERT_TRUE(Launch("KillFaint"));
    ASSERT_TRUE(H().StepUntil(
        [&] {
            M()->Run();
            return enemy->GetHP() <= 0;
        },
        600));
    EXPECT_TRUE(enemy->GetFaintBuff().IsActive());
}

TEST_F(LifecycleTest, AStartAnimationHoldsTheSkillBackOnlyWithItsWaitFlag) {
    ASSERT_TRUE(Launch("NoWait"));
    RunOnly(1);
    EXPECT_TRUE(M()->GetVecSkill().empty());  // it acts, and ends, in the frame it starts

    const float w = BattleSkillType::WindowWidth();
    struct Case {
        const char* skill;
        float y;  // where the start animation plays
    } const cases[] = {
        {"Wait", DispelManager::s_dispelLine * 0.5f * w * 0.125f + DispelManager::s_dispelInitY},
        {"WaitTop", BattleSkillType::FieldTop() - w * 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        ASSERT_TRUE(Launch(c.skill));
        const BattleSkillType* skill = M()->GetVecSkill().front();
        Frames(1);
        ASSERT_FALSE(M()->GetVecSkill().empty());
        EXPECT_EQ(skill->GetP0State(), BattleSkillType::kP0Awaited);
        ASSERT_NE(skill->GetP0Anime(), nullptr);
        EXPECT_FLOAT_EQ(skill->GetP0Anime()->GetPositionX(), w * 0.5f);
        EXPECT_FLOAT_EQ(skill->GetP0Anime()->GetPositionY(), c.y);
        int frames = 1;
        for (; !M()->GetVecSkill().empty() && frames < 600; ++frames) Frames(1);
        EXPECT_GT(frames, 8);  // eight pictures
        EXPECT_LT(frames, 600);
    }
}

TEST_F(LifecycleTest, TargetModesPickAroundACellOrAtRandomAndFillMissingPicksWithAnyEnemy) {
    Grid({"1;A,1;A,1;B,1;B", "1;A,1;A,1;B,1;B"});
    SkillTargets around;
    M()->SkillExtractTargetEnemy(around, {1}, {0}, BattleSkillManager::kTargetAround, 3, 1, 2);
    SkillTargets expected = {At(0, 1)->GetSerial(),
                             At(1, 1)->GetSerial()};  // only two of quality 1 touch (1, 2)
    EXPECT_EQ(around, expected);
    SkillTargets one;
    M()->SkillExtractTargetEnemy(one, {1}, {0}, BattleSkillManager::kTargetAround, 0, 1, 1);
    EXPECT_EQ(one.size(), 1u);  // a count below 1 picks one

    for (int run = 0; run < 20; ++run) {
        SkillTargets random;
        M()->SkillExtractTargetEnemy(random, {2}, {0}, BattleSkillManager::kTargetRandom, 9, -1, -1);
        // A count above the eight enemies: every one of quality 2, then a random draw for each missing pick.
        for (int c : {2, 3})
            for (int r : {0, 1}) EXPECT_EQ(random.count(At(r, c)->GetSerial()), 1u);
        EXPECT_LE(random.size(), 8u);
    }
    SkillTargets none;
    M()->SkillExtractTargetEnemy(none, {}, {0}, BattleSkillManager::kTargetRandom, 2, -1, -1);
    EXPECT_LE(none.size(), 2u);  // an empty quality list matches nobody: only the filling draws remain
}

TEST_F(LifecycleTest, RowsAndValuesThatCouldNeverEndEndAtOnce) {
    struct Case {
        const char* skill;
        bool withEnemy;
        int maxFrames;
    } const cases[] = {
        {"ZeroTime", true, 60},       // no flight without an effect time: the strike is dropped
        {"HotNoInterval", false, 2},  // no ticks without an interval
        {"AutoNoStep", false, 2},     // no auto-play without a step
        {"RandNobody", false, 120},  {"AllNobody", false, 120}, {"HomingNobody", false, 300},
        {"RowsNobody", false, 120},  {"FaintNobody", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        if (c.withEnemy) Grid({"1;A"});
        ASSERT_TRUE(Launch(c.skill));
        EXPECT_TRUE(UntilIdle(c.maxFrames));
        EXPECT_FLOAT_EQ(P()->GetHp(), 500);
        EXPECT_FALSE(BattleManager::s_pBattleManager->GetDispelManager()->IsAutoDispel());
        if (c.withEnemy) {
            EXPECT_EQ(At(0, 0)->GetHP(), 1000);
            At(0, 0)->SetHP(0);
            ASSERT_TRUE(H().StepUntil([this] { return E()->GetVecEnemy().empty(); }, 600));
        }
    }
}

}  // namespace
}  // namespace battletest
