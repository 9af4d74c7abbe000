// Attack skills: the strikes each pattern sets for a wave, the rows and columns it fires at (and the ones it
// drops), and the timing of waves and strikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/board/DispelManager.h"
#include "battle/skill/BattleEffectType1.h"
#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/BattleSkillManagerType1.h"

namespace battletest {
namespace {

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(AttackPatterns, EachPatternSetsTheStrikesOfAWave) {
    const std::vector<int> rows = {0, 1, 2, 3}, columns = {0, 1, 2, 3, 4, 5, 6};
    struct Case {
        int pattern, strikes;
        const std::vector<int>& candidates;
        std::vector<int> expected;
        bool anyOrder;  // random picks: compared sorted
    } const cases[] = {
        {13, 3, columns, {0, 1, 2}, false},
        {14, 1, columns, {0}, false},
        {15, 7, columns, {0, 1, 2, 3, 4, 5, 6}, false},
        {15, 2, columns, {2, 3}, false},
        {15, 1, columns, {3}, false},
        {16, 4, columns, {1, 2, 3, 4}, false},
        {17, 2, columns, {6, 5}, false},
        {18, 7, columns, {6, 5, 4, 3, 2, 1, 0}, false},
        {19, 2, columns, {6, 0, 5, 1}, false},
        {20, 3, columns, {6, 0, 5, 1, 4, 2}, false},
        {19, 5, columns, {}, true},  // five distinct columns at random, checked below
        {0, 4, columns, {0}, false},
        {1, 4, columns, {0}, false},
        {12, 3, columns, {0, 0, 0}, false},
        {4, 4, rows, {0, 1, 2, 3}, true},
        {8, 7, columns, {0, 1, 2, 3, 4, 5, 6}, true},
        {13, 0, columns, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pattern " + std::to_string(c.pattern) + ", " + std::to_string(c.strikes) + " strikes");
        const std::vector<int> got = BattleSkillManagerType1::WaveStrikes(c.pattern, c.strikes, c.candidates);
        if (c.pattern == 19 && c.strikes == 5) {
            EXPECT_EQ(got.size(), 5u);
            EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), 5u);
        } else {
            EXPECT_EQ(c.anyOrder ? Sorted(got) : got, c.expected);
        }
    }
}

// Attack skills whose projectiles fly for a very long time, so that every shot is still in the air when the
// last one has been fired.
class PatternTest : public SkillTest {
protected:
    // The skill of a pattern with the strikes per wave and waves.
    void Skill(int pattern, int strikes, int waves) {
        const std::string id =
            "P" + std::to_string(pattern) + "-" + std::to_string(strikes) + "-" + std::to_string(waves);
        AddSkills(id + ",1,0,0," + std::to_string(waves) + "," + std::to_string(strikes) + ",0.1,1,0,0,0," +
                  std::to_string(pattern) + ",SkillFire|SkillHeal,100000000,,,,0,,\n");
        ASSERT_TRUE(Launch(id));
    }
    BattleSkillManagerType1* Attack() const {
        return M()->GetVecSkill().empty()
                   ? nullptr
                   : dynamic_cast<BattleSkillManagerType1*>(M()->GetVecSkill().front());
    }
    // Runs until every strike was fired; the rows or columns of the shots in the air.
    std::vector<int> Fired() {
        for (int i = 0;
             i < 2000 && Attack() && !(Attack()->GetWavesLeft() <= 0 && Attack()->GetPending().empty()); ++i)
            RunOnly(1);
        std::vector<int> shots;
        if (Attack())
            for (const BattleEffect* e : Attack()->GetVecEffect())
                shots.push_back(static_cast<const BattleEffectType1*>(e)->GetIndex());
        return Sorted(shots);
    }
};

TEST_F(PatternTest, PatternsFireAtTheirRowsAndColumnsAndDropThoseOffTheBoard) {
    struct Case {
        const char* name;
        int pattern, strikes, boardColumns;
        std::vector<int> shots;
    } const cases[] = {
        {"middle columns, all seven", 15, 7, 7, {0, 1, 2, 3, 4, 5, 6}},
        {"middle columns, two", 15, 2, 7, {2, 3}},
        {"outer pairs, two", 19, 2, 7, {0, 1, 5, 6}},
        {"right columns on a board of five", 17, 3, 5, {4}},
        {"left columns, more than there are", 13, 9, 7, {0, 1, 2, 3, 4, 5, 6}},
        {"rows leftwards, six strikes", 4, 6, 7, {0, 1, 2, 3}},
        {"rows both ways, one strike", 2, 1, 7, {}},  // two shots in one row, checked below
    };
    const float columns = DispelManager::s_dispelColumn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DispelManager::s_dispelColumn = static_cast<float>(c.boardColumns);
        Skill(c.pattern, c.strikes, 1);
        const std::vector<int> shots = Fired();
        if (c.pattern == 2) {
            ASSERT_EQ(shots.size(), 2u);
            EXPECT_EQ(shots[0], shots[1]);
        } else {
            EXPECT_EQ(shots, c.shots);
        }
        DispelManager::s_dispelColumn = columns;
    }
}

TEST_F(PatternTest, AnAttackWithoutWavesEndsAsSoonAsItsStartAnimationIsOver) {
    Skill(4, 2, 0);
    RunOnly(1);
    EXPECT_TRUE(M()->GetVecSkill().empty());
}

TEST_F(PatternTest, TheNextWaveComesAWaveIntervalAfterTheLastStrike) {
    Skill(13, 2, 2);
    BattleSkillManagerType1* attack = Attack();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->GetWaveInterval(), 45);  // 0.75 s
    EXPECT_EQ(attack->GetFireInterval(), 3);   // 45 / 7 columns / 2
    std::vector<int> waveFrames, shotFrames;
    int shots = 0;
    for (int frame = 1; frame <= 200 && !(attack->GetWavesLeft() <= 0 && attack->GetPending().empty());
         ++frame) {
        const int waves = attack->GetWavesLeft();
        RunOnly(1);
        if (attack->GetWavesLeft() != waves) waveFrames.push_back(frame);
        const int now = static_cast<int>(attack->GetVecEffect().size());
        for (; shots < now; ++shots) shotFrames.push_back(frame);
    }
    EXPECT_EQ(waveFrames, (std::vector<int>{1, 52}));  // 45 frames after the shot of frame 7
    EXPECT_EQ(shotFrames, (std::vector<int>{4, 7, 55, 58}));
}

TEST_F(PatternTest, ThePlainShotsPatternFiresAtHalfTheRate) {
    Skill(12, 2, 1);
    EXPECT_EQ(Attack()->GetWaveInterval(), 90);
    EXPECT_EQ(Attack()->GetFireInterval(), 6);
}

}  // namespace
}  // namespace battletest
