// The main general's passive skills: what each kind of MainGeneralSkill row builds, the questions the battle
// asks of them with their separate chance rolls, and the name banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleHarness.h"
#include "battle/board/BoardTest.h"
#include "battle/player/BattleMainSkillEffectManager.h"
#include "battle/player/BattleMainSkillEffectScale.h"
#include "battle/player/BattleMainSkillEffectUp.h"
#include "battle/player/BattleMainSkillManager.h"
#include "battle/player/BattleMainSkillPowerUp.h"
#include "battle/player/BattleMainSkillRateFaint.h"
#include "battle/player/BattleMainSkillRelive.h"
#include "battle/player/BattleMainSkillTargetBufAtt.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMainGeneralSkillTable.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

using boardtest::ScriptDraws;
using boardtest::SeedDraws;

// What one built skill holds.
struct Built {
    int type;
    int value;
    // Chance in ten-thousandths: 5000 is 50 %. Kinds that keep their chance elsewhere, or have
    // none, show 0 here.
    int rate;
    // Left empty when the skill has no target list; the test then skips the cast to the class that
    // holds one.
    std::vector<int> targets;
};

struct KindCase {
    const char* name;
    const char* id;
    const char* value;
    const char* param;
    std::vector<Built> built;
};

class MainSkill : public BattleTest {
protected:
    // Adds to the skills already in the manager, so several calls stack up in the order they are
    // made. The manager is the test's own, which lets a row be built without opening a battle.
    void Build(const std::string& id, const std::string& value, const std::string& param) {
        CMainGeneralSkillTable row;
        row.m_strID = id;
        row.m_strValue = value;
        row.m_strParam = param;
        row.m_strPassivitySkillIndex = "PassivitySkillText_1";
        m_skills.CreateMainSkills(id, row, &CGameTable::s_gameTable.m_Animation);
    }
    void TearDown() override {
        SeedDraws(1);
        BattleTest::TearDown();
    }
    BattleMainSkillManager m_skills;
};

TEST_F(MainSkill, EachKindBuildsItsSkills) {
    // In these rows the thousands of the id pick the kind: 1001 and 1002 both build attack skills,
    // 10001 builds HP for listed characters, and 15001 matches no kind. One row can build two
    // skills, and the expected entries stand in the order they are built.
    const KindCase cases[] = {
        {"attack and critical for the listed classes",
         "1001",
         "2000|1000",
         "0|1",
         {{101, 2000, 0, {0, 1}}, {103, 1000, 0, {0, 1}}}},
        {"attack only: a second value of 0 builds no critical", "1002", "2000|0", "2", {{101, 2000, 0, {2}}}},
        {"defence ignore", "2001", "3000", "3|6", {{102, 3000, 0, {3, 6}}}},
        {"maximum-HP rate, decimals truncated", "3001", "1500.9", "", {{1, 1500, 0, {}}}},
        {"damage taken with its chance", "4001", "5000|-2000", "", {{100, -2000, 5000, {}}}},
        {"damage taken without chance builds nothing", "4002", "0|-2000", "", {}},
        {"faint", "5001", "1500|2000", "RebirthCross", {{200, 1500, 0, {}}}},
        {"reflect", "6001", "800", "", {{201, 800, 0, {}}}},
        {"dodge", "7001", "900", "", {{202, 900, 0, {}}}},
        {"heal after a match", "8001", "5000|500", "", {{0, 500, 5000, {}}}},
        {"revive", "9001", "3000|5000", "", {{2, 5000, 0, {}}}},
        {"HP of listed characters, even of value 0", "10001", "0", "4", {{301, 0, 0, {4}}}},
        {"attack of listed characters", "11001", "1000", "1|2", {{302, 1000, 0, {1, 2}}}},
        {"extra soldier damage", "12001", "6000|3000", "0|4", {{402, 3000, 6000, {0, 4}}}},
        {"extra soldier damage needs both values", "12002", "6000|0", "0", {}},
        {"skill charge", "13001", "4000|2.5", "", {{403, 0, 4000, {}}}},
        {"life steal", "14001", "7000|1500", "", {{404, 1500, 7000, {}}}},
        {"an unknown kind builds nothing", "15001", "1|1", "", {}},
        {"an id that is no number builds nothing", "MGS1", "1000|1000", "0", {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the skills of the previous case would still be in front and shift every
        // index compared below.
        m_skills.Clear();
        Build(c.id, c.value, c.param);
        const std::vector<BattleMainSkillInfo*>& skills = m_skills.GetVecMainSkill();
        // Has to stop the test on a mismatch, because the loop uses the same index for both
        // vectors.
        ASSERT_EQ(skills.size(), c.built.size());
        for (size_t i = 0; i < skills.size(); ++i) {
            EXPECT_EQ(skills[i]->GetType(), c.built[i].type);
            EXPECT_EQ(skills[i]->GetValue(), c.built[i].value);
            EXPECT_EQ(skills[i]->GetRate(), c.built[i].rate);
            EXPECT_EQ(skills[i]->GetName(), "Passive skill of Arden");  // the language text of the key
            // The static_cast is valid just for kinds that carry targets, and the expected list
            // tells which those are.
            if (!c.built[i].targets.empty()) {
                EXPECT_EQ(static_cast<BattleMainSkillTargetBufAtt*>(skills[i])->GetTargetVec(),
                          c.built[i].targets);
            }
        }
    }
}

TEST_F(MainSkill, KindsWithOwnValuesKeepThem) {
    Build("5001", "1500|2000", "RebirthCross");  // 2000 ms of faint
    Build("9001", "3000|5000", "");
    Build("13001", "4000|2.5", "");
    const std::vector<BattleMainSkillInfo*>& s = m_skills.GetVecMainSkill();
    // The casts below rely on the build order: faint, revive, charge.
    ASSERT_EQ(s.size(), 3u);
    const auto* faint = static_cast<BattleMainSkillRateFaint*>(s[0]);
    // Milliseconds become frames: with s_fps at 60, 2000 ms are 2000 x 60 x 0.001 = 120 frames.
    EXPECT_FLOAT_EQ(faint->GetTime(), 2000 * CCAnimeEx::s_fps * 0.001f);
    EXPECT_EQ(faint->GetResName(), "BattleEffect.plist");
    ASSERT_FALSE(faint->GetVecAnime().empty());
    // The row's parameter is a frame name prefix, which gets a number and ".png" added.
    EXPECT_EQ(faint->GetVecAnime().front(), "RebirthCross1.png");
    EXPECT_EQ(static_cast<BattleMainSkillRelive*>(s[1])->GetReliveRate(), 3000);
    // The decimal survives here, while the general value of the same kind reads 0 in the table
    // test above.
    EXPECT_FLOAT_EQ(static_cast<BattleMainSkillPowerUp*>(s[2])->GetCD(), 2.5f);

    // Starting at -1 shows whether the call really wrote both outputs.
    int value = -1, rate = -1;
    m_skills.GetHpRelive(value, rate);
    EXPECT_EQ(value, 5000);
    // The row "3000|5000" gives the rate first and the value second.
    EXPECT_EQ(rate, 3000);
    std::vector<std::string> frames;
    std::string sheet;
    float time = 0;
    m_skills.GetFaintPara(frames, sheet, time);
    EXPECT_EQ(sheet, "BattleEffect.plist");
    EXPECT_FLOAT_EQ(time, faint->GetTime());
}

TEST_F(MainSkill, SumsMaximaAndTargetSums) {
    Build("3001", "1000", "");
    Build("3002", "500", "");
    Build("6001", "800", "");
    Build("6002", "300", "");
    Build("1001", "2000|0", "0|1");
    Build("1002", "700|0", "1");
    // Maximum-HP rates add up: 1000 + 500.
    EXPECT_EQ(m_skills.GetHpMaxRateValue(), 1500);
    EXPECT_EQ(m_skills.GetRateReflect(), 800);  // the largest, not the sum
    EXPECT_EQ(m_skills.GetRateDodge(), 0);      // none
    EXPECT_EQ(m_skills.GetTargetAtt(0), 2000);
    // Class 1 is listed by both attack rows, 2000 + 700; class 0 just by the first, so it gets
    // 2000.
    EXPECT_EQ(m_skills.GetTargetAtt(1), 2700);
    EXPECT_EQ(m_skills.GetTargetAtt(6), 0);  // skills count as class 6, which no skill lists here
    EXPECT_EQ(m_skills.GetTargetSum(BattleMainSkillInfo::kHpMaxRate, 0), 0);  // a type without targets
    EXPECT_EQ(m_skills.GetName(BattleMainSkillInfo::kRateReflect), "Passive skill of Arden");
    // With no skill of the type there is no name to show, and the answer is an empty string.
    EXPECT_EQ(m_skills.GetName(BattleMainSkillInfo::kRateDodge), "");
}

TEST_F(MainSkill, ChanceSkillsRollAfreshAtEachQuestion) {
    Build("8001", "5000|500", "");     // heal, 50 %
    Build("12001", "5000|3000", "4");  // extra damage for class 4, 50 %
    Build("13001", "5000|2", "");      // charge, 50 %
    Build("14001", "5000|1500", "");   // life steal, 50 %
    Build("4001", "5000|-2000", "");   // damage taken, 50 %
    // A draw of 0 passes a chance of 5000, a draw of 9999 fails it.
    ScriptDraws({0, 9999});
    // The first question takes the draw 0 and gets the heal, the second takes 9999 and gets
    // nothing, so an answer is not remembered between calls.
    EXPECT_EQ(m_skills.GetHealValue(), 500);
    EXPECT_EQ(m_skills.GetHealValue(), 0);  // the same frame, a second roll
    // Here the failing draw comes first, which shows that a failed roll does not block a later
    // one.
    ScriptDraws({9999, 0});
    EXPECT_EQ(m_skills.GetSoldierAtt(4), 0);
    EXPECT_EQ(m_skills.GetSoldierAtt(4), 3000);
    // The single scripted draw serves all three questions below, so each of them passes; the
    // script of 9999 further down makes the same three fail.
    ScriptDraws({0});
    EXPECT_FLOAT_EQ(m_skills.GetPowerUp(), 2);
    EXPECT_EQ(m_skills.GetHpSuck(), 1500);
    EXPECT_EQ(m_skills.GetBufDefValue(), -2000);
    ScriptDraws({9999});
    EXPECT_FLOAT_EQ(m_skills.GetPowerUp(), 0);
    EXPECT_EQ(m_skills.GetHpSuck(), 0);
    EXPECT_EQ(m_skills.GetBufDefValue(), 0);
}

TEST_F(MainSkill, BannersRiseOrGrowAndEnd) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    BattleMainSkillEffectManager banners;
    banners.InitLayer();
    ASSERT_NE(banners.GetLayer(), nullptr);
    auto* up = new BattleMainSkillEffectUp();
    up->Init("Dodge", banners.GetLayer(), engine::Point(100, 200));
    auto* grow = new BattleMainSkillEffectScale();
    grow->Init("Faint", banners.GetLayer(), engine::Point(300, 400));
    banners.PushBack(up);
    banners.PushBack(grow);
    // The start height is read before the first Run, since that frame already moves the banner.
    const float startY = up->GetAnime() ? up->GetAnime()->GetPositionY() : 0;
    banners.Run();
    if (up->GetAnime()) {
        EXPECT_FLOAT_EQ(up->GetAnime()->GetPositionY(), startY + 0.6f);
    }
    // Ten equal steps from 0.3 to 1 are 0.07 each, so the first frame shows 0.37.
    EXPECT_NEAR(grow->GetScale(), 0.37f, 1e-5f);
    // The rising one shows for 0.6 s, the growing one swells in 10 frames and holds 0.75 s.
    for (int i = 1; i < 36; ++i) banners.Run();
    // 0.6 s at 60 frames a second are 36 frames: the one Run above and 35 in the loop. The rising
    // banner has left the list by now, so from here on the test reads the growing one alone.
    EXPECT_EQ(banners.GetVecEffect().size(), 1u);
    EXPECT_FLOAT_EQ(grow->GetScale(), 1.0f);
    // Counts on from the 36 frames already run; the limit of 200 ends the loop even if a banner
    // stays.
    int frames = 36;
    while (!banners.GetVecEffect().empty() && frames < 200) banners.Run(), ++frames;
    // 10 frames of growth and 0.75 s x 60 = 45 frames of holding, 55 in all.
    EXPECT_EQ(frames, 10 + 45);
}

}  // namespace
}  // namespace battletest
