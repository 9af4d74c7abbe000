// Launches by skill type and status type: the class each one starts, the player list each buff fills, and
// the rows and types that start nothing.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "SkillFixture.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/BattleSkillManagerType1.h"
#include "battle/skill/BattleSkillManagerType14.h"
#include "battle/skill/BattleSkillManagerType15.h"
#include "battle/skill/BattleSkillManagerType16.h"
#include "battle/skill/BattleSkillManagerType18.h"
#include "battle/skill/BattleSkillManagerType19.h"
#include "battle/skill/BattleSkillManagerType2.h"
#include "battle/skill/BattleSkillManagerType20.h"
#include "battle/skill/BattleSkillManagerType21.h"
#include "battle/skill/BattleSkillManagerType22.h"
#include "battle/skill/BattleSkillManagerType3.h"
#include "battle/skill/BattleSkillManagerType4.h"
#include "battle/skill/BattleSkillManagerType41.h"
#include "battle/skill/BattleSkillManagerType42.h"
#include "battle/skill/BattleSkillManagerType5.h"
#include "battle/skill/BattleSkillManagerType6.h"

namespace battletest {
namespace {

// Gives every status type from 1 to 27 a skill of its own, so a test chooses the type by name:
// Status7 is a skill of type 50 that names St7, and the type cell of St7 holds 7.
class DispatchTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // The type cells 4, 40, 41, 42 and 50 are what the first test tells apart. NoStatus also
        // has type 50, but the status it names has no row.
        AddSkills(
            "Attack,1,0,0,1,1,0.1,1,0,0,0,4,SkillFire|SkillHeal,800,,,,0,,\n"
            "Heal,1,0,0,1,1,10,1,0,0,0,40,SkillHeal,800,,,,0,,\n"
            "Board,13|1,0,0,1,1,0,1,0,0,0,41,,800,,,,0,,\n"
            "Auto,1,0,0,1,1,200,1,0,0,0,42,,1000,,,,0,,\n"
            "NoStatus,1,0,0,1,1,0,1,0,0,0,50,,800,Missing,10000,1000,0,3|1,\n");
        std::string skills, statuses;
        // The range takes in 13 and 27 on purpose: they get complete rows like the rest, so a
        // launch that fails for them fails because of the type and not because of a missing row.
        for (int type = 1; type <= 27; ++type) {
            const std::string n = std::to_string(type);
            skills += "Status" + n + ",1,0,0,1,1,0,1,0,0,0,50,,800,St" + n + ",10000,1000,0,3|1,\n";
            statuses += "St" + n + ",0,0,500,10000," + n + ",10,SkillFire|SkillHeal,,,,\n";
        }
        AddSkills(skills);
        AddStatuses(statuses);
        PlayerHp(500, 1000);
    }
    const BattleSkillType& Only() const {
        // A function that returns a value cannot use ASSERT, so a wrong count is recorded and the
        // code runs on to front(). Callers therefore assert the launch before they call this.
        EXPECT_EQ(M()->GetVecSkill().size(), 1u);
        return *M()->GetVecSkill().front();
    }
};

TEST_F(DispatchTest, EachSkillTypeStartsItsClass) {
    struct Case {
        const char* skill;
        // std::type_info cannot be copied, so the cases keep references; the objects behind them
        // last until the program ends.
        const std::type_info& type;
    } const cases[] = {
        {"Attack", typeid(BattleSkillManagerType1)},  {"Heal", typeid(BattleSkillManagerType2)},
        {"Board", typeid(BattleSkillManagerType41)},  {"Auto", typeid(BattleSkillManagerType42)},
        {"Status1", typeid(BattleSkillManagerType3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        ASSERT_TRUE(Launch(c.skill));
        // Only() returns a reference to the base class, and typeid on it gives the class the
        // object was created as.
        EXPECT_EQ(typeid(Only()), c.type);
    }
}

// Covers types 1 to 26 except 13. Types 8 and 11 fill the same list through different classes, and
// type 18 is the one that fills two lists.
TEST_F(DispatchTest, EveryStatusTypeStartsItsClassInItsPlayerList) {
    struct Case {
        int type;
        const std::type_info& cls;
        std::vector<int> lists;  // player lists that get one entry
    };
    const std::vector<Case> cases = {
        {1, typeid(BattleSkillManagerType3), {}},
        {2, typeid(BattleSkillManagerType6), {}},
        {3, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffAtt}},
        {4, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffDef}},
        {5, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffCri}},
        {6, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffDamage}},
        {7, typeid(BattleSkillManagerType20), {PlayerStateInfo::kAttSuck}},
        {8, typeid(BattleSkillManagerType20), {PlayerStateInfo::kDamageSuck}},
        {9, typeid(BattleSkillManagerType20), {PlayerStateInfo::kReflectAttacked}},
        {10, typeid(BattleSkillManagerType20), {PlayerStateInfo::kReflect}},
        {11, typeid(BattleSkillManagerType21), {PlayerStateInfo::kDamageSuck}},
        {12, typeid(BattleSkillManagerType20), {PlayerStateInfo::kDodge}},
        {14, typeid(BattleSkillManagerType20), {PlayerStateInfo::kDamageHeal}},
        {15, typeid(BattleSkillManagerType22), {}},
        {16, typeid(BattleSkillManagerType14), {}},
        {17, typeid(BattleSkillManagerType15), {}},
        {18,
         typeid(BattleSkillManagerType18),
         {PlayerStateInfo::kBuffReliveValue, PlayerStateInfo::kBuffReliveRate}},
        {19, typeid(BattleSkillManagerType19), {PlayerStateInfo::kReflectStore}},
        {20, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffPower}},
        {21, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffCombo}},
        {22, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffHpMax}},
        {23, typeid(BattleSkillManagerType4), {}},
        {24, typeid(BattleSkillManagerType5), {}},
        {25, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffDefMui}},
        {26, typeid(BattleSkillManagerType16), {PlayerStateInfo::kBuffDamageRate}},
    };
    PlayerStateInfo& lists = P()->GetStateInfo();
    // The player lists are of two kinds under one numbering. A null from GetList1 means the number
    // belongs to the second kind, so a number has to lie within 1 to kLists, the range both loops
    // below use.
    auto entries = [&lists](int number) {
        if (const PlayerStateInfo::List1* l = lists.GetList1(number)) return l->size();
        return lists.GetList2(number)->size();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("status type " + std::to_string(c.type));
        ASSERT_TRUE(Launch("Status" + std::to_string(c.type)));
        EXPECT_EQ(typeid(Only()), c.cls);
        // Looks at all the lists and not just the expected ones, so an entry in the wrong list
        // fails as well. For type 18 two lists must hold 1 and the others 0; for type 1 all must
        // hold 0.
        for (int number = 1; number <= PlayerStateInfo::kLists; ++number) {
            const bool filled = std::find(c.lists.begin(), c.lists.end(), number) != c.lists.end();
            EXPECT_EQ(entries(number), filled ? 1u : 0u) << "list " << number;
        }
        Runner("none");  // the status ends with its runner and takes its entries along
        // The next case counts from zero, so an entry left behind here would also spoil the counts
        // after it.
        for (int number = 1; number <= PlayerStateInfo::kLists; ++number) EXPECT_EQ(entries(number), 0u);
    }
}

TEST_F(DispatchTest, MissingRowsAndStatusesWithoutAClassStartNothing) {
    // Four ways to start nothing: two status types without a class, a skill whose status row is
    // absent, and a skill id without a row.
    for (const char* skill : {"Status13", "Status27", "NoStatus", "NoSuchSkill"}) {
        SCOPED_TRACE(skill);
        EXPECT_FALSE(Launch(skill));
        // The runner itself is made even when the launch fails, so M() can be asked here.
        EXPECT_TRUE(M()->GetVecSkill().empty());
    }
}

}  // namespace
}  // namespace battletest
