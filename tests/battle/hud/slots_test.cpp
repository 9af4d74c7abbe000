// The five skill slots: the battle general and the head button of each slot (from the stage's own list or
// the team), and the skill button's press: launch armed when ready, the description otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/CCBattlePause.h"
#include "battle/hud/frames/CCBattlePauseFrame.h"
#include "battle/hud/CCBattleSkill.h"
#include "battle/player/PlayerFixture.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCMenuAnime.h"

namespace battletest {
namespace {

BattleUIManager* Hud() {
    return BattleManager::s_pBattleManager->GetBattleUIManager();
}

constexpr float kHeadW = 100, kHeadH = 80;

TEST_F(BattleTest, AStageListOfGeneralsReplacesTheTeamSlotBySlot) {
    // Two good items, one without three parts, one without a General row.
    ASSERT_TRUE(BattleHarness::AddStageRows(
        "hud-slots,BattleMap1,BattleMusic,0,,6|6|5,10001;10;1|10002;10;0|bad;1|99999;1;1,,0,1,0,2,0\n"));
    ASSERT_TRUE(H().AddStageWaves("hud-slots", "hud-slots.csv: no waves\n\n\n\n"));
    H().AddPictures("SmallHead",
                    {{"SmallHead10001.png", kHeadW, kHeadH}, {"SmallHead10002.png", kHeadW, kHeadH}});
    ASSERT_NE(H().Open("hud-slots"), nullptr);

    const std::vector<SUserGeneralInfo*>& list = Hud()->GetGeneralInfo();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_NE(list[2], nullptr);
    EXPECT_EQ(list[3], nullptr);
    EXPECT_EQ(list[4], nullptr);

    // Slot 0: skill level 1, a touch area of 0.9 of the head, the general's own button.
    CCBattleSkill* main = Hud()->GetSkillButton(0);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Hud()->GetSlotGeneral(0), "10001");
    EXPECT_FLOAT_EQ(main->GetWidth(), 0.9f * kHeadW);
    EXPECT_FLOAT_EQ(main->GetHeight(), 0.9f * kHeadH);
    EXPECT_FLOAT_EQ(main->GetSpriteScale().width, 0.9f);
    ASSERT_NE(main->GetGeneralInfo(), nullptr);
    EXPECT_TRUE(main->GetGeneralInfo()->IsSkillUsable());
    EXPECT_NE(main->GetGeneralInfo()->GetPowerNum(), nullptr);  // its slot's nodes

    // Slot 1: skill level 0, a picture that takes no touch and a general without skill nodes.
    CCBattleSkill* plain = Hud()->GetSkillButton(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->GetWidth(), 0);
    EXPECT_FLOAT_EQ(plain->GetHeight(), 0);
    ASSERT_NE(plain->GetGeneralInfo(), nullptr);
    EXPECT_FALSE(plain->GetGeneralInfo()->IsSkillUsable());
    EXPECT_EQ(plain->GetGeneralInfo()->GetPowerNum(), nullptr);

    // Slots 2-4: no General row, then nothing; the team's general plays nowhere.
    for (int slot = 2; slot < BattleUIManager::kSlots; ++slot) {
        EXPECT_EQ(Hud()->GetSkillButton(slot), nullptr) << slot;
        EXPECT_EQ(Hud()->GetSlotGeneral(slot), "") << slot;
    }
    const std::vector<BattleGeneralInfo*>& generals = BattleManager::s_pPlayerInfo->GetVecGeneralInfo();
    ASSERT_EQ(generals.size(), 2u);
    EXPECT_EQ(generals[0], main->GetGeneralInfo());
    EXPECT_EQ(generals[1], plain->GetGeneralInfo());
}

// A battle whose team has a general with a skill in slot 1 and a test enemy that keeps the stage open.
class HudSkillButton : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        m_general.m_strGeneralId = "10001";
        m_general.m_nSkillLevel = 1;
        m_general.m_strSkillTextPlain = "Fire";
        m_general.m_strSkillText = "burns a column";
        GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral[1] = &m_general;
        H().AddPictures("SmallHead", {{"SmallHead10001.png", kHeadW, kHeadH}});
        ASSERT_NE(H().Open(kStage), nullptr);
        Rows(kEnemyRows, StillModel());
        Place({"PDummy"});
    }
    void TearDown() override {
        GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral[1] = nullptr;
        PlayerTest::TearDown();
    }
    SUserGeneralInfo m_general;
};

TEST_F(HudSkillButton, AReleaseLaunchesOnlyASkillThatWasAndStillIsReadyOutsideAutoPlay) {
    struct Case {
        const char* name;
        bool autoPlay;
        bool readyAtPress;
        bool readyAtRelease;
        bool launched;
        bool description;  // shown while held
    };
    const std::vector<Case> cases = {
        {"ready", false, true, true, true, false},
        {"ready during auto-play", true, true, true, false, true},
        {"not ready", false, false, false, false, true},
        {"readiness lost before the release", false, true, false, false, false},
    };
    CCBattleSkill* button = Hud()->GetSkillButton(1);
    ASSERT_NE(button, nullptr);
    BattleGeneralInfo* general = button->GetGeneralInfo();
    ASSERT_NE(general, nullptr);
    ASSERT_NE(general->GetSkillContent(), nullptr);
    const float x = button->GetPositionX(), y = button->GetPositionY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Touches come between frames: nothing launches by itself between press and release.
        H().Manager()->SetAuto(c.autoPlay ? 1000 : 0);
        general->SetPower(c.readyAtPress ? 0 : general->GetMaxPower());
        H().Touch(0, x, y);
        EXPECT_EQ(general->GetSkillContent()->IsShown(), c.description);
        general->SetPower(c.readyAtRelease ? 0 : general->GetMaxPower());
        H().Touch(2, x, y);
        EXPECT_EQ(general->GetSkillPanelState() != BattleGeneralInfo::kPanelIdle, c.launched);
        EXPECT_FALSE(general->GetSkillContent()->IsShown());
        EXPECT_EQ(button->GetTouchState(), CCBattleSkill::kTouchIdle);
        H().Manager()->SetAuto(0);
        ASSERT_TRUE(H().StepUntil(
            [general] { return general->GetSkillPanelState() == BattleGeneralInfo::kPanelIdle; }, 600));
    }
}

// The pause frame freezes the HUD's frame animations where they are (the HP effect after a revive, a ready
// general's flash) and the continue button lets them go on.
TEST_F(HudSkillButton, ThePauseFrameFreezesTheHudsAnimationsUntilTheBattleGoesOn) {
    BattleGeneralInfo* general = Hud()->GetSkillButton(1)->GetGeneralInfo();
    general->SetPower(0);
    Hud()->ResetPlayerBloodPadding();
    H().Step(3);
    const std::vector<CCAnimeEx*> nodes = {Hud()->GetHpEffect(), general->GetReadyFlash()};
    for (CCAnimeEx* node : nodes) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->GetLayer()->IsInLoopSet(node));
    }
    Hud()->GetPauseButton()->DoTouched();
    ASSERT_TRUE(Hud()->GetPauseFrame()->IsDisplay());
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseAll);
    std::vector<int> frozen;
    for (CCAnimeEx* node : nodes) frozen.push_back(node->GetFrameIndex());
    H().Step(60);
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->GetFrameIndex(), frozen[i]) << i;
        EXPECT_TRUE(nodes[i]->GetLayer()->IsInLoopSet(nodes[i])) << i;
    }
    Hud()->GetPauseFrame()->Hide();
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseNone);
    for (size_t i = 0; i < nodes.size(); ++i) {
        CCAnimeEx* node = nodes[i];
        const int at = frozen[i];
        EXPECT_TRUE(H().StepUntil([node, at] { return node->GetFrameIndex() != at; }, 30)) << i;
    }
}

}  // namespace
}  // namespace battletest
