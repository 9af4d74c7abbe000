// Battle generals: their charge, the number and its shake, the ready flash, the launch sequence and the
// skill it starts, auto launch, pauses, and a general without a skill; one scripted launch of each skill
// family in a running battle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/BattleManager.h"
#include "battle/board/DispelActor.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "battle/skill/BattleSkillManager.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CGameTable.h"
#include "model/SUserGeneralInfo.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

// Puts generals into the running battle's player side, so H().Step moves their charge, name panel
// and skill along. The runner of the base fixture stays unset; each general with a known skill has
// a skill manager of its own.
class GeneralTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        AddSkills(
            "Strike,1,0,0,1,1,0.1,1,0,0,0,16,SkillFire|SkillHeal,800,,,,0,,\n"
            "Mend,1,0,0,1,1,100,1,0,0,0,40,SkillHeal,800,,,,0,,\n"
            "Clear,13|1,0,0,1,1,0,1,0,0,0,41,,800,,,,0,,\n"
            "Play,1,0,0,1,1,500,1,0,0,0,42,,2000,,,,0,,\n"
            "Rally,1,0,0,1,1,0,1,0,0,0,50,,800,Up300,10000,1000,0,,\n"
            "Stun,1,0,0,1,1,0,1,0,0,0,50,,800,Faint,10000,1000,0,3|1,\n");
        // Rally and Stun act through these rows: Up300 has status type 3, an attack buff of 300,
        // and Faint has type 16, which makes the target faint.
        AddStatuses(
            "Up300,0,0,0,10000,3,300,SkillFire|SkillHeal,,,,\n"
            "Faint,0,0,0,10000,16,0,SkillFire|SkillHeal,,,,\n");
        std::string generals =
            "ID,SmallHead,BodyID,FaceID,FaceName,SkillID,Power,MainGeneralSkillID,FaceTime\n";
        // Makes one general per skill, named G and the skill, such as GStrike. Unknown has no
        // skill row, so GUnknown names a skill that cannot be found, whereas GNone below has an
        // empty skill cell.
        for (const char* skill : {"Strike", "Mend", "Clear", "Play", "Rally", "Stun", "Unknown"})
            generals += std::string("G") + skill + ",Head,Body1|Body2,Face,Name," + skill + ",10|2,,90\n";
        generals += "GNone,Head,Body1,Face,Name,,10|2,,90\n";
        std::string text = generals;
        Reload(text);
        PlayerHp(500, 1000);
    }
    void Reload(const std::string& csv) {
        // Repeats the encrypt and load steps of the fixture's Load helper, which is local to its
        // own source file.
        std::string text = csv;
        QvoFileUtil::Encryption(text);
        ASSERT_TRUE(m_generals.Load("General.csv", &text));
    }
    // A general of the row at the skill level, in the player side (which owns and runs it) at a slot.
    BattleGeneralInfo* General(const std::string& id, int level, bool nodes = true) {
        auto* g = new BattleGeneralInfo();
        BattleManager* battle = BattleManager::s_pBattleManager;
        // The general is given the addresses of m_user and the tables. They are members of the
        // fixture, so they are still there when TearDown ends the battle.
        g->InitTableInfo(level, &m_user, FindRow<CGeneralTable>(m_generals, id), &m_skills, &m_statuses,
                         &CGameTable::s_gameTable.m_Animation, E()->GetEffectLayer(),
                         battle->GetBattleUIManager());
        // Without this call the ready flash and the power number stay null, which the test of
        // generals without a skill checks.
        if (nodes && level > 0)
            g->InitGeneral(&CGameTable::s_gameTable.m_Animation, E()->GetEffectLayer(), E()->GetEffectLayer(),
                           100, 100);
        P()->PushBackGeneral(g);
        // The battle's check data needs a record with this id, as SkillUses reads the number of
        // launches from it.
        battle->GetBattleCheck()->m_vecGeneral.push_back(CheckGeneralInfo{id, 0, 1, level, 0, 100, 1});
        return g;
    }
    int SkillUses(const std::string& id) const {
        for (const CheckGeneralInfo& g : BattleManager::s_pBattleManager->GetBattleCheck()->m_vecGeneral)
            if (g.m_strGeneralKey == id) return g.m_nSkillUses;
        // A general without a record gives -1, which cannot be mistaken for one that has not
        // launched yet, at 0.
        return -1;
    }
    // Frames until the general's panel has started its skill.
    bool UntilStarted(BattleGeneralInfo* g) {
        // The panel grows first and reaches kPanelHolding in the frame its skill starts. Stopping
        // right there lets a test see the skill before it runs on.
        return H().StepUntil([g] { return g->GetSkillPanelState() == BattleGeneralInfo::kPanelHolding; },
                             120);
    }

    SUserGeneralInfo m_user;
};

TEST_F(GeneralTest, TheChargeComesFromThePowerCellAtTheSkillLevel) {
    BattleGeneralInfo* g = General("GMend", 3);
    EXPECT_FLOAT_EQ(g->GetMaxPower(), 16);  // 10 + 3 x 2
    // Power counts down: a new general starts at its maximum and is ready once it reaches 0. That
    // is why the launch below is refused although the skill is usable.
    EXPECT_FLOAT_EQ(g->GetPower(), 16);
    EXPECT_TRUE(g->IsSkillUsable());
    ASSERT_NE(g->GetSkillManager(), nullptr);
    EXPECT_FALSE(g->IsSkillReady());
    EXPECT_FALSE(g->LaunchSkill());

    BattleGeneralInfo* unknown = General("GUnknown", 3);
    EXPECT_EQ(unknown->GetSkillManager(), nullptr);  // its charge fills, it never launches
    // With the charge full, the missing skill manager is the one reason left for the refusal.
    unknown->SetPower(0);
    EXPECT_FALSE(unknown->LaunchSkill());
}

TEST_F(GeneralTest, AGeneralWithoutASkillNeverChargesFlashesOrLaunches) {
    for (const char* id : {"GMend", "GNone"}) {
        SCOPED_TRACE(id);
        // Two ways to have no skill: GMend names one but has level 0, and GNone has level 2 but
        // names none. Both keep a power of 1, where the cell 10|2 would give GNone 10 + 2 x 2 =
        // 14.
        BattleGeneralInfo* g = General(id, id == std::string("GNone") ? 2 : 0, false);
        EXPECT_FALSE(g->IsSkillUsable());
        EXPECT_FLOAT_EQ(g->GetPower(), 1);
        EXPECT_EQ(g->GetSkillManager(), nullptr);
        // Taking 5 off would bring a power of 1 below zero, so a value still at 1 shows that the
        // change passed this general by.
        P()->AppendPower(-5);
        H().Step(2);
        EXPECT_FLOAT_EQ(g->GetPower(), 1);
        EXPECT_FALSE(g->LaunchSkill());
        EXPECT_EQ(g->GetReadyFlash(), nullptr);
        EXPECT_EQ(g->GetPowerNum(), nullptr);
    }
}

TEST_F(GeneralTest, TheFirstChargeUpdateNeverShakesTheNumberLaterOnesShakeItOnce) {
    BattleGeneralInfo* g = General("GMend", 1);
    ASSERT_NE(g->GetPowerNum(), nullptr);
    const float x = g->GetPowerNum()->GetPositionX(), y = g->GetPowerNum()->GetPositionY();
    BattleUIManager* hud = BattleManager::s_pBattleManager->GetBattleUIManager();
    H().Step(1);
    EXPECT_EQ(g->GetNumShakeState(), BattleGeneralInfo::kShakeRest);
    EXPECT_EQ(g->GetPowerNum()->GetValue(), 12);
    EXPECT_GT(hud->GetFlashCountdown(), 0);  // the frame flashes
    // The first flash has to run out here; otherwise the last check could not tell it from the
    // flash of the second change.
    ASSERT_TRUE(H().StepUntil([hud] { return hud->GetFlashCountdown() <= 0; }, 120));

    P()->AppendPower(-3);
    std::vector<int> states;
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        H().Step(1);
        states.push_back(g->GetNumShakeState());
        // Gathered over all the frames, because the number is back in its place by the end.
        moved = moved || g->GetPowerNum()->GetPositionX() != x;
    }
    // The shake passes through four states, one per frame, and the second 0 shows that it does not
    // begin again.
    EXPECT_EQ(states, (std::vector<int>{2, 3, 4, 5, 0, 0}));
    EXPECT_TRUE(moved);
    EXPECT_NEAR(g->GetPowerNum()->GetPositionX(), x, 1e-3);  // back where it started
    EXPECT_NEAR(g->GetPowerNum()->GetPositionY(), y, 1e-3);
    EXPECT_EQ(g->GetPowerNum()->GetValue(), 9);
    EXPECT_GT(hud->GetFlashCountdown(), 0);
}

TEST_F(GeneralTest, AFilledChargeFlashesUntilTheLaunchAndTheLaunchRunsItsSequence) {
    BattleGeneralInfo* g = General("GRally", 1);
    H().Step(1);
    ASSERT_NE(g->GetReadyFlash(), nullptr);
    EXPECT_EQ(g->GetReadyFlash()->GetSprite(), nullptr);
    // Far more than the 10 + 1 x 2 = 12 this general has to count down, so the charge is full
    // after one step.
    P()->AppendPower(-100);
    H().Step(1);
    EXPECT_NE(g->GetReadyFlash()->GetSprite(), nullptr);
    EXPECT_NE(g->GetGetReady(), nullptr);
    EXPECT_TRUE(g->IsSkillReady());

    ASSERT_TRUE(g->LaunchSkill());
    EXPECT_EQ(SkillUses("GRally"), 1);
    // The launch puts the charge back to its maximum and counts the use at once, while the buff
    // does not come until the panel has grown.
    EXPECT_FLOAT_EQ(g->GetPower(), g->GetMaxPower());
    EXPECT_EQ(g->GetBodyUpState(), BattleGeneralInfo::kBodyRising);
    EXPECT_FLOAT_EQ(g->GetPanelScale(), 0.3f);
    H().Step(1);
    EXPECT_EQ(g->GetReadyFlash()->GetSprite(), nullptr);
    ASSERT_TRUE(UntilStarted(g));
    EXPECT_EQ(P()->GetStateInfo().GetList2(PlayerStateInfo::kBuffAtt)->size(), 1u);
    EXPECT_TRUE(H().StepUntil([g] { return g->GetSkillPanelState() == BattleGeneralInfo::kPanelIdle; }, 240));
    // The body rises a quarter of a second, holds, and fades for a second.
    EXPECT_TRUE(H().StepUntil([g] { return g->GetBodyUpState() == BattleGeneralInfo::kBodyIdle; }, 60));
}

TEST_F(GeneralTest, ALaunchWhileTheNamePanelShrinksIsRefused) {
    BattleGeneralInfo* g = General("GRally", 1);
    g->SetPower(0);
    ASSERT_TRUE(g->LaunchSkill());
    ASSERT_TRUE(
        H().StepUntil([g] { return g->GetSkillPanelState() == BattleGeneralInfo::kPanelShrinking; }, 240));
    // Filled again, so the shrinking panel is the one thing that can refuse the launch.
    g->SetPower(0);
    EXPECT_FALSE(g->IsSkillReady());
    EXPECT_FALSE(g->LaunchSkill());
    ASSERT_TRUE(H().StepUntil([g] { return g->GetSkillPanelState() == BattleGeneralInfo::kPanelIdle; }, 60));
    // Needs no new charge, since the refused launch left the power at 0. It was not counted as a
    // use either, hence 2.
    EXPECT_TRUE(g->LaunchSkill());
    EXPECT_EQ(SkillUses("GRally"), 2);
}

TEST_F(GeneralTest, WhileOnlyThePlayerSideRunsAutoLaunchAndThePanelGoOnButTheSkillWaits) {
    BattleGeneralInfo* g = General("GClear", 1);
    g->SetPower(0);
    BattleManager::s_pBattleManager->SetAuto(100000);
    BattleManager::s_statePause = BattleManager::kPausePlayerOnly;
    H().Step(1);
    EXPECT_EQ(g->GetSkillPanelState(), BattleGeneralInfo::kPanelGrowing);  // launched by itself
    EXPECT_EQ(g->GetReadyFlash()->GetSprite(), nullptr);                   // the ready step waits
    ASSERT_TRUE(UntilStarted(g));
    // This skill has type 41 and no start animation, so it would act and end in the first frame it
    // ran. Finding it still there five frames later proves that it waits, and one frame without
    // the pause is enough to end it.
    ASSERT_EQ(g->GetSkillManager()->GetVecSkill().size(), 1u);
    H().Step(5);
    EXPECT_EQ(g->GetSkillManager()->GetVecSkill().size(), 1u);  // not run while paused
    BattleManager::s_statePause = BattleManager::kPauseNone;
    BattleManager::s_pBattleManager->SetAuto(0);
    H().Step(1);
    EXPECT_TRUE(g->GetSkillManager()->GetVecSkill().empty());
}

TEST_F(GeneralTest, EachSkillFamilyLaunchedByItsGeneralActsOnTheBattle) {
    struct Case {
        const char* general;
        std::function<void()> before;
        std::function<void()> started;  // checked in the frame the skill starts
        std::function<void()> done;     // checked once it has ended
    };
    DispelManager* board = BattleManager::s_pBattleManager->GetDispelManager();
    // The lambdas below hold this by reference: before sets it, the checks read it, and the loop
    // clears it once the enemy is gone. It has to be declared ahead of them and outlive them.
    EnemyInfo* enemy = nullptr;
    const std::vector<Case> cases = {
        {"GStrike", [&] { Grid({",,,1;A"}), enemy = At(0, 3); }, [] {},
         [&] { EXPECT_EQ(enemy->GetHP(), 900); }},
        {"GStun", [&] { Grid({",,,1;A"}), enemy = At(0, 3); },
         [&] { EXPECT_TRUE(enemy->GetFaintBuff().IsActive()); }, [] {}},
        {"GMend", [] {}, [&] { EXPECT_FLOAT_EQ(P()->GetHp(), 600); }, [] {}},
        {"GClear", [] {},
         [&] {
             for (int c = 0; c < board->GetColumn(); ++c) {
                 // Row 0 must have no piece left at rest; an empty cell passes, and so does a
                 // piece in any state but idle.
                 const DispelActor* a = board->GetActor(0, c);
                 EXPECT_TRUE(!a || a->m_grid.m_sState != GridActor::kStateIdle) << "column " << c;
             }
         },
         [] {}},
        {"GPlay", [] {}, [&] { EXPECT_TRUE(board->IsAutoDispel()); },
         [&] { EXPECT_FALSE(board->IsAutoDispel()); }},
        {"GRally", [] {}, [&] { EXPECT_FLOAT_EQ(P()->GetMaxBuffAtt(), 300); },
         [&] { EXPECT_FLOAT_EQ(P()->GetMaxBuffAtt(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        H().Step(60);  // the board settles (the pieces the board skills start may still be attacking)
        // Runs ahead of the launch, so the enemy already stands on the field when the skill looks
        // for targets.
        c.before();
        BattleGeneralInfo* g = General(c.general, 1);
        g->SetPower(0);
        ASSERT_TRUE(g->LaunchSkill());
        ASSERT_TRUE(UntilStarted(g));
        // Has to come before any further step: the faint, the auto-play and the attack buff last
        // for a limited time.
        c.started();
        ASSERT_TRUE(H().StepUntil([g] { return g->GetSkillManager()->GetVecSkill().empty(); }, 600));
        c.done();
        if (enemy) {
            // The enemy may have left the battle by now, so IsLive is asked before the pointer is
            // used. The field must be empty before the next case fills the grid, and the null
            // keeps cases without an enemy out of this block.
            if (E()->IsLive(enemy)) enemy->SetHP(0);
            ASSERT_TRUE(H().StepUntil([this] { return E()->GetVecEnemy().empty(); }, 600));
            enemy = nullptr;
        }
    }
}

}  // namespace
}  // namespace battletest
