// The transition scene's battle-clear retry: its error panel's OK sends the same request again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/hud/boxes/CCWarnPanel.h"
#include "model/GameInfo.h"
#include "scenes/LoadChangeScene.h"
#include "support/SceneRoad.h"
#include "ui/buttons/CCButtonClickCB.h"

namespace {

using testenv::RoadClock;

class LoadChangeTest : public testenv::SceneRoadTest {
protected:
    LoadChangeScene* S() const { return Layer<LoadChangeScene>(); }
    std::vector<std::string> BattleClears() const {
        std::vector<std::string> bodies;
        for (const auto& r : Requests())
            if (r.command == LoadChangeScene::kCmdBattleClear) bodies.push_back(r.body);
        return bodies;
    }
};

TEST_F(LoadChangeTest, TheErrorPanelsOkSendsTheSameBattleClearAgain) {
    ASSERT_TRUE(StartServer());
    ASSERT_TRUE(ConnectClient());
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_strBattleStageId = "StageSmall2";
    model.m_battleClearInfo.m_byGrade = 3;
    RoadClock::Hold();  // the scene stays while the test presses its panel
    Start(LoadChangeScene::scene());
    ASSERT_NE(S(), nullptr);
    CCWarnPanel* panel = S()->GetErrorPanel();
    ASSERT_NE(panel, nullptr);
    panel->OnMoveIn();
    S()->OnButtonEnded(panel->GetOkButton());
    EXPECT_FALSE(panel->IsShow());
    S()->OnButtonEnded(panel->GetOkButton());
    ASSERT_TRUE(FrameUntil([this] { return BattleClears().size() == 2; }));
    // The stage number of "StageSmall2" and the grade, the same both times.
    const std::vector<std::string> bodies = BattleClears();
    EXPECT_EQ(bodies[0], "000203");
    EXPECT_EQ(bodies[1], bodies[0]);
    RoadClock::Release();
}

}  // namespace
