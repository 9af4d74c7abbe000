// The win frame's star-mission check, started from a running battle: every kind of mission judged against
// the battle's team, board, limits and HP; three missions give the grade; a star pulses in and settles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/board/DispelManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "engine/Geometry.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

struct MissionCase {
    std::string stage;
    std::string mission;
    bool met;
};

TEST_F(BattleTest, EveryMissionKindIsJudgedAgainstTheRunningBattle) {
    // The harness team: one general of star quality 0, HP 1000000 and no revive; s10001-1 has no limits,
    // s10001-2 a time limit, s10001-4 a match limit.
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    const std::string lead = BattleManager::s_pPlayerInfo->GetVecGeneralInfo().front()->GetGeneralID();
    const int piece = DispelManager::s_pDispelManager->GetVecGridTypeInfo().front()->m_nType;
    const std::string kind = std::to_string(piece / 100 * 100);
    const std::vector<MissionCase> cases = {
        {"s10001-1", "1;1;0", true},
        {"s10001-1", "1;2;0", false},
        {"s10001-1", "9;1;1", false},
        {"s10001-1", "10;1;0", true},
        {"s10001-1", "2", true},
        {"s10001-1", "3;60", false},  // no time limit at all
        {"s10001-2", "3;60", true},   // the limit has not run out
        {"s10001-1", "5;30", false},
        {"s10001-4", "5;30", true},
        {"s10001-1", "4;" + kind, true},
        {"s10001-1", "4;" + kind + ";9900", false},
        {"s10001-1", "6;2000000", true},
        {"s10001-1", "6;10", false},
        {"s10001-1", "7;10", true},
        {"s10001-1", "8;" + lead, true},
        {"s10001-1", "8;" + lead + ";Nobody", false},
        {"s10001-1", "11;10000", true},
        {"s10001-1", "99;1", false},  // an unknown kind
        {"s10001-1", "6", false},     // parts missing
        {"s10001-1", "1;a;0", false},
        {"s10001-1", "", false},
    };
    std::string open = "s10001-1";
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.stage + " " + c.mission);
        if (c.stage != open) {
            ASSERT_NE(H().Open(c.stage), nullptr);
            open = c.stage;
        }
        std::string text = "?";
        bool met = !c.met;
        CCBattleWinFrame::CheckMission(text, met, c.mission);
        EXPECT_EQ(met, c.met);
        if (c.mission.empty() || c.mission == "6" || c.mission == "99;1") {
            EXPECT_EQ(text, "null");
        }
    }
    // A lost HP share fails kind 11; a granted revive fails kind 2.
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    player->AppendHP(-player->GetHp() / 2);
    std::string text;
    bool met = true;
    CCBattleWinFrame::CheckMission(text, met, "11;5001");
    EXPECT_FALSE(met);
    CCBattleWinFrame::CheckMission(text, met, "11;5000");
    EXPECT_TRUE(met);
}

TEST_F(BattleTest, ThreeStarMissionsGradeTheBattleAndNamesAreJoined) {
    ASSERT_TRUE(
        BattleHarness::AddStageRows("star-three,BattleMap1,BattleMusic,0,2|6;10|7;10,6|6|5,,,0,1,0,2,0\n"
                                    "star-two,BattleMap1,BattleMusic,0,2|6;10,6|6|5,,,0,1,0,2,0\n"));
    ASSERT_TRUE(H().AddStageWaves("star-three", "star-three.csv: no waves\n\n\n\n"));
    ASSERT_TRUE(H().AddStageWaves("star-two", "star-two.csv: no waves\n\n\n\n"));
    ASSERT_NE(H().Open("star-three"), nullptr);
    CCBattleWinFrame* frame = H().Manager()->GetBattleUIManager()->GetWinFrame();
    frame->CheckMission();
    EXPECT_EQ(frame->GetStageGrade(), 3);  // kinds 2 and 7 met, 6 not
    EXPECT_EQ(GameInfo::s_gameInfo.m_battleClearInfo.m_byGrade, 3);
    EXPECT_TRUE(frame->IsMissionMet(0));
    EXPECT_FALSE(frame->IsMissionMet(1));
    EXPECT_TRUE(frame->IsMissionMet(2));

    // Two stars then an empty one, each pulsing down, up and back to its size.
    for (int i = 0; i < CCBattleWinFrame::kStars; ++i) {
        CCAnimeEx* star = nullptr;
        const engine::Point at(100.0f + 50 * i, 600);
        int frames = 1;
        while (!frame->RunStar(star, at) && frames < 200) ++frames;
        ASSERT_NE(star, nullptr);
        EXPECT_GT(frames, 10);
        EXPECT_LT(frames, 200);
        EXPECT_FLOAT_EQ(star->GetSpriteScale().width, 1);
        EXPECT_FLOAT_EQ(star->GetPositionX(), at.x);
        delete star;
    }

    // A mission line slides in from either side by a tenth of the window a frame and stops at its point.
    for (bool left : {true, false}) {
        CCFontShadowEx* label = nullptr;
        const engine::Point at(320, 500);
        int frames = 1;
        while (!(left ? frame->RunLeftMoveMission(label, at, "mission", true)
                      : frame->RunRightMoveMission(label, at, "mission", false)) &&
               frames < 100)
            ++frames;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(frames, 10) << left;
        EXPECT_FLOAT_EQ(label->GetPositionX(), at.x);
        delete label;
    }

    // Fewer than three missions leave the grade alone.
    ASSERT_NE(H().Open("star-two"), nullptr);
    frame = H().Manager()->GetBattleUIManager()->GetWinFrame();
    frame->CheckMission();
    EXPECT_EQ(frame->GetStageGrade(), 1);
    EXPECT_EQ(frame->GetMissionText(0), "null");

    // Names: general names by id, soldier names by kind, joined by ",".
    EXPECT_EQ(CCBattleWinFrame::GetGeneralNameStr({"8", "1", "2"}),
              CGameTable::s_gameTable.FindLanguage("GeneralName_1") + "," +
                  CGameTable::s_gameTable.FindLanguage("GeneralName_2"));
    EXPECT_EQ(CCBattleWinFrame::GetSoldierNameStr({"4", "100", "400"}),
              CGameTable::s_gameTable.FindLanguage("SoldierName_002") + "," +
                  CGameTable::s_gameTable.FindLanguage("SoldierName_006"));
}

}  // namespace
}  // namespace battletest
