// The stat formulas of an owned general and the skill descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelFixture.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace {

// Every test body starts with the sample tables loaded, and the table-based expectations below are
// worked out from those rows. Rows a test adds need ids of their own, since a key the table
// already has is ignored.
class GeneralFormulas : public modeltest::ModelTest {};

TEST_F(GeneralFormulas, HpAttackAndFightPower) {
    // Rows are filled by position: the floats and the second line of ints are inputs, the last
    // three ints the expected results.
    struct Case {
        const char* name;
        float hpPlus, levelHp, attackPlus, levelAttack;
        int star, type, skill, aptitude, defence;
        int hp, attack, power;
    };
    // Results drop their fraction and are not rounded, so 7.67 gives 7. In the first row P1 is
    // again 7.67 and P2 is (65 / 2.4 + 120 / 15 + 10 x 0.5) x 3 = 120.25, together 127.92, which
    // reads 127.
    const Case cases[] = {
        // int(2.5) x 10 + 100.4 and int(3.9) x 5 + 50.
        {"plus values are cut before scaling", 2.5f, 100.4f, 3.9f, 50.0f, 1, 1, 1, 0, 10, 120, 65, 127},
        // P1 = (1 x 21 + 48) x (1 / 9) alone.
        {"1-star, skill 1, nothing else", 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 7},
        // T = 15, P1 = (15 + 9) x 21 + 48 = 552, x (11 / 9); P2 = (100 / 2.4 + 300 / 15 + 40 x 0.5) x 3:
        // 919.67.
        {"5-star, skill 3, aptitude 6", 0, 300, 0, 100, 5, 1, 3, 6, 40, 300, 100, 919},
        {"not a fighting general", 0, 300, 0, 100, 5, 2, 3, 6, 40, 300, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SUserGeneralInfo g;
        g.m_fHpPlus = c.hpPlus;
        g.m_fLevelHp = c.levelHp;
        g.m_fAttackPlus = c.attackPlus;
        g.m_fLevelAttack = c.levelAttack;
        g.m_byStar = static_cast<uint8_t>(c.star);
        g.m_nType = c.type;
        g.m_nSkillLevel = c.skill;
        g.m_nAptitude = c.aptitude;
        g.m_nDefence = c.defence;
        EXPECT_EQ(g.GetHp(), c.hp);
        EXPECT_EQ(g.GetAttack(), c.attack);
        EXPECT_EQ(g.GetFightPower(), c.power);
    }
}

TEST_F(GeneralFormulas, LevelValuesFromTheTables) {
    std::unique_ptr<SUserGeneralInfo> fighter(GameInfo::TestCreateGeneralInfo("10001", true));
    ASSERT_TRUE(fighter);
    EXPECT_EQ(fighter->m_nType, 1);
    EXPECT_EQ(fighter->m_nSkillLevel, 1);
    EXPECT_FLOAT_EQ(fighter->m_fLevelHp, 800.0f);  // HpBase at level 1
    EXPECT_FLOAT_EQ(fighter->m_fFeedExp, 6.0f);    // EatExp3 15 x (0.3 + 2 x 0.05)
    EXPECT_EQ(fighter->m_nSellPrice, 100);
    EXPECT_EQ(fighter->m_nSkillValue, 12);  // Power "10|2": 10 + 1 x 2
    EXPECT_EQ(fighter->m_strSkillText, "Deals 200 damage");

    // Setting the level changes no derived field until GeneralAttribute recomputes them. Level 3
    // lies two steps above level 1, so hp is 800 + 71 = 871 and defence 46.
    fighter->m_nLevel = 3;
    fighter->m_nExp = 5;
    ASSERT_TRUE(GameInfo::GeneralAttribute(fighter.get()));
    EXPECT_FLOAT_EQ(fighter->m_fLevelHp, 800.0f + 2 * 35.5f);
    EXPECT_EQ(fighter->m_nDefence, 40 + 2 * 3);
    // The total is the exp held within the current level plus the full cost of the levels already
    // passed, here 95.
    EXPECT_EQ(fighter->GetCurTotalExp(), 5 + 30 + 60);  // StarExp3 of levels 1 and 2
    fighter->m_nLevel = fighter->m_nMaxLevel;
    ASSERT_TRUE(GameInfo::GeneralAttribute(fighter.get()));
    EXPECT_EQ(fighter->GetToMaxExp(), fighter->m_nNextExp - 5);  // at the top only this level counts

    // A material takes its feed exp straight from its own column, not from the product used for
    // the fighter above.
    std::unique_ptr<SUserGeneralInfo> material(GameInfo::TestCreateGeneralInfo("20001", false));
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetFightPower(), 0);
    EXPECT_FLOAT_EQ(material->m_fFeedExp, 120.0f);  // FunctionExp
    EXPECT_EQ(material->m_nSkillLevel, 0);          // no active skill

    // An id without a row yields null, while a known id at a level without a row makes the fill
    // return false.
    EXPECT_EQ(GameInfo::TestCreateGeneralInfo("99999", false), nullptr);
    SUserGeneralInfo noRow;
    noRow.m_strGeneralId = "10001";
    noRow.m_nLevel = 250;  // no UpgradeLevel row
    EXPECT_FALSE(GameInfo::CreateGeneralInfo(&noRow, false));
}

TEST_F(GeneralFormulas, EvolutionRecipeFromTheTables) {
    CGameTable& t = CGameTable::s_gameTable;
    // The general's SynthesisId leads to the recipe row, whose materials are written as id|count.
    // EV7 mixes a usable material, one with an unknown id and two blanks; EV8 has a material
    // without the bar and count.
    ASSERT_TRUE(modeltest::AddRows(
        t.m_EvolveInfo,
        "ID,TargetId,Material1,Material2,Material3,Material4,TargetLev,Lev,UseMoney,UseSoul\n"
        "EV7,10002,10003|2,99999|1,,,5,30,700,8\nEV8,10002,bad,,,,1,1,1,1\n"));
    ASSERT_TRUE(modeltest::AddRows(t.m_GeneralInfo,
                                   "ID,Surname,SynthesisId,Type,Starlev,MaxLev\n"
                                   "G7,GeneralName_1,EV7,1,2,10\nG8,GeneralName_1,EV8,1,2,10\n"));
    SUserGeneralInfo g;
    g.m_strGeneralId = "G7";
    ASSERT_TRUE(GameInfo::InitGeneralInfo(&g, true));
    ASSERT_NE(g.m_pEvolve, nullptr);
    EXPECT_EQ(g.m_pEvolve->m_nMoney, 700);
    EXPECT_EQ(g.m_pEvolve->m_nLevel, 30);
    ASSERT_NE(g.m_pEvolve->m_pTarget, nullptr);
    EXPECT_EQ(g.m_pEvolve->m_pTarget->m_nLevel, 5);  // raised to the target level, values recomputed
    // Four steps above level 1 give 850 + 142 = 992, which shows that the target does not keep its
    // level 1 hp.
    EXPECT_FLOAT_EQ(g.m_pEvolve->m_pTarget->m_fLevelHp, 850.0f + 4 * 35.5f);
    ASSERT_EQ(g.m_pEvolve->m_vecMaterial.size(), 1u);  // the material without a row is left out
    EXPECT_EQ(g.m_pEvolve->m_vecMaterial[0].m_nCount, 2);

    SUserGeneralInfo bad;
    bad.m_strGeneralId = "G8";
    EXPECT_TRUE(GameInfo::InitGeneralInfo(&bad, true));  // the general succeeds without its recipe
    EXPECT_EQ(bad.m_pEvolve, nullptr);
}

TEST_F(GeneralFormulas, SkillDescriptions) {
    ASSERT_TRUE(modeltest::AddRows(CGameTable::s_gameTable.m_GeneralSkillExplain,
                                   "ID,Explain,Base,Up\nHeal7,Heal %s now,100,10.5\nTwo7,%s and %s,5,1\n"));
    std::string out;
    // The value is Base + (level - 1) x Up, so level 3 gives 100 + 2 x 10.5 = 121. The practice
    // text adds the gain of the next level, where 10.5 is shown as 10.
    GameInfo::GetGenralSkillExplain(out, "Heal7", 3);
    EXPECT_EQ(out, "Heal 121 now");
    GameInfo::GetGenralSkillExplainPractice(out, "Heal7", 3);
    EXPECT_EQ(out, "Heal 121(下一等级效果+10) now");
    GameInfo::GetGenralSkillExplain(out, "Two7", 2);
    EXPECT_EQ(out, "6 and 0");  // a placeholder without a value reads 0
    // The string still holds the previous text here, so the empty result proves that an unknown
    // skill clears it.
    GameInfo::GetGenralSkillExplain(out, "NoSuchSkill", 1);
    EXPECT_EQ(out, "");

    SUserGeneralInfo g;
    // The plus value is read from the digit in the picture's frame name, and an empty name counts
    // as 0.
    g.m_resUpgrade.m_strFrame = "GeneralsIconPhase3.png";
    EXPECT_EQ(g.GetAllPlus(), 3);
    g.m_resUpgrade.m_strFrame.clear();
    EXPECT_EQ(g.GetAllPlus(), 0);
}

TEST_F(GeneralFormulas, SoldiersAndTheirLevels) {
    std::unique_ptr<SUserSoldierInfo> s(GameInfo::TestCreateSoldierInfo("7"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_strRowId, "Infantry1_1");
    EXPECT_EQ(s->m_nLevelCount, 3);
    EXPECT_FLOAT_EQ(s->m_fAttackBase, 25.0f);
    // The capture must exist before the failing call to catch its message. Level 4 is one past the
    // three levels this soldier has.
    testenv::LogCapture log;
    s->m_nLevel = 4;
    EXPECT_FALSE(GameInfo::InitSoldierInfo(s.get()));
    EXPECT_EQ(s->m_strRowId, "Infantry1_1");  // keeps its previous values
    EXPECT_TRUE(log.contains("cross the border"));
    EXPECT_EQ(GameInfo::TestCreateSoldierInfo("no-troop"), nullptr);
}

}  // namespace
