// A whole battle in the headless harness, played by drags through the game layers' dispatch: the begin
// banner, matches that send the soldiers at the one enemy of a one-wave stage, its death, the verdict, the
// pass delay, the win frame with its grade and its own leave, the statistics stored in the model and the way
// back to the main-menu scene; a battle the player side loses; and the same battle replayed from its seed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BattleHarness.h"
#include "battle/BattleCheck.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleButton.h"
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "battle/player/PlayerInfo.h"
#include "model/GameInfo.h"
#include "support/BoardSwaps.h"

namespace battletest {
namespace {

constexpr char kStage[] = "s10001-8";  // one wave of one goblin of 300 HP
constexpr int kGoblinHp = 300;
constexpr int kBattleFrames = 240 * 60;

using Swap = testenv::BoardSwap;
using testenv::FindSwap;

// What one played battle showed, frame by frame, for the replay.
struct Record {
    std::vector<int> goblinHp;  // after each frame while the goblin lives
    std::vector<int> hits;      // each drop of its HP
    int drags = 0;
    int ballFrames = 0;  // frames with a power or HP ball in flight
    int dispels = 0;
    int grade = -1;
    float battleTime = 0;
    int storedDispels = -1;
    bool operator==(const Record& o) const {
        return goblinHp == o.goblinHp && hits == o.hits && drags == o.drags && ballFrames == o.ballFrames &&
               dispels == o.dispels && grade == o.grade && battleTime == o.battleTime &&
               storedDispels == o.storedDispels;
    }
};

class WholeBattle : public BattleTest {
protected:
    DispelManager* Board() { return H().Manager()->GetDispelManager(); }
    BattleUIManager* Hud() { return H().Manager()->GetBattleUIManager(); }
    EnemyInfo* Goblin() {
        auto& enemies = H().Manager()->GetStageManager()->GetEnemyManager()->GetVecEnemy();
        return enemies.empty() ? nullptr : enemies.front();
    }
    // A drag from the piece to its neighbour through the engine's touch dispatch.
    void Drag(const Swap& s) {
        const engine::Point p = Board()->GetCellPos(s.row, s.column);
        const float x = p.x, y = p.y + 0.4f * DispelManager::kPieceScale * BattleHarness::kWinW;
        const float dx = s.up ? 0 : 70, dy = s.up ? 70 : 0;
        H().Touch(0, x, y);
        H().Touch(1, x + dx, y + dy);
        H().Touch(2, x + dx, y + dy);
    }
    bool BoardReady() {
        return Board()->IsAllUnswaped() && Board()->GetDispeledCount() == 0 &&
               BattleManager::s_statePause == BattleManager::kPauseNone && !StageManager::s_bStagePass;
    }

    // From the banner to the main menu; every check of the won battle on the way.
    Record PlayToTheWin(uint64_t seed) {
        Record rec;
        H().SetSeed(seed);
        if (!H().OpenThroughTransition(kStage)) {
            ADD_FAILURE() << "no battle";
            return rec;
        }
        // The begin banner first: the battle waits for it.
        EXPECT_NE(BattleManager::s_stateAnime, BattleManager::kIntroOver);
        EXPECT_TRUE(
            H().StepUntil([] { return BattleManager::s_stateAnime == BattleManager::kIntroOver; }, 600));
        EXPECT_TRUE(H().StepUntil([this] { return Goblin() && Goblin()->IsOnField(); }, 1200));
        const float maxHp = Goblin() ? Goblin()->GetMaxHP() : 0;
        EXPECT_FLOAT_EQ(maxHp, kGoblinHp);

        int lastHp = kGoblinHp;
        int wonAt = -1;
        for (int f = 0; f < kBattleFrames && !StageManager::s_bStagePass; ++f) {
            if (BoardReady() && Goblin() && Goblin()->GetHP() > 0) {
                if (std::optional<Swap> s = FindSwap(Board())) {
                    Drag(*s);
                    ++rec.drags;
                }
            }
            H().Step();
            if (!Board()->GetVecBall().empty()) ++rec.ballFrames;
            if (wonAt < 0 && H().Manager()->GetStageManager()->IsStageWon()) wonAt = H().Frames();
            if (EnemyInfo* g = Goblin(); g && g->GetState() != EnemyInfo::kStateDead && lastHp > 0) {
                if (g->GetHP() < lastHp) rec.hits.push_back(lastHp - g->GetHP());
                lastHp = g->GetHP();
                rec.goblinHp.push_back(lastHp);
            }
        }
        EXPECT_TRUE(StageManager::s_bStagePass);
        // The kill: hits of at least 1 until the last one takes the goblin's HP to 0 or below.
        int total = 0;
        for (int h : rec.hits) {
            EXPECT_GE(h, 1);
            EXPECT_LT(total, kGoblinHp) << "a hit after the killing one";
            total += h;
        }
        EXPECT_GE(total, kGoblinHp);
        EXPECT_TRUE(Goblin() == nullptr || Goblin()->GetState() == EnemyInfo::kStateDead);
        // Each drag was a kept swap.
        rec.dispels = Board()->GetDispelCount();
        EXPECT_EQ(rec.dispels, rec.drags);
        EXPECT_GT(rec.drags, 0);
        EXPECT_GT(rec.ballFrames, 0);  // the matches sent their balls flying
        // The verdict, then the pass after its delay.
        EXPECT_GE(wonAt, 0);
        EXPECT_NEAR(H().Frames() - wonAt, H().Manager()->GetStageManager()->GetPassDelay(), 2);

        // The win frame with its grade, and its own leave with the scene-entry type.
        CCBattleWinFrame* win = Hud()->GetWinFrame();
        EXPECT_TRUE(H().StepUntil([win] { return win->IsShown(); }, 60));
        EXPECT_TRUE(H().StepUntil([] { return BattleManager::s_bChangeScene; }, 1200));
        rec.grade = win->GetStageGrade();
        EXPECT_GE(rec.grade, 1);
        EXPECT_LE(rec.grade, 4);
        EXPECT_EQ(GameInfo::s_gameInfo.m_battleClearInfo.m_byGrade, rec.grade);
        EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, CCBattleButton::kEntryBattleResult);
        rec.battleTime = H().Manager()->GetBattleCheck()->m_fBattleTime;

        // The statistics stay in the model; the transition scene opens the main menu.
        EXPECT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 600));
        const BattleCheck* stored = GameInfo::s_gameInfo.m_pBattleCheck;
        EXPECT_NE(stored, nullptr);
        if (stored) {
            rec.storedDispels = stored->GetDispelCount();
            EXPECT_EQ(rec.storedDispels, rec.dispels);
            EXPECT_GE(stored->m_fBattleTime, rec.battleTime);
            rec.battleTime = stored->m_fBattleTime;
        }
        EXPECT_TRUE(BattleManager::s_bSuccessStage);
        return rec;
    }
};

TEST_F(WholeBattle, AOneWaveStageIsPlayedFromItsBannerToTheMainMenu) {
    const Record first = PlayToTheWin(BattleHarness::kDefaultSeed);
    ASSERT_FALSE(HasFailure());
    // Played again from the same seed: the same frames, the same damage numbers, the same statistics.
    const Record again = PlayToTheWin(BattleHarness::kDefaultSeed);
    EXPECT_TRUE(again == first);
    EXPECT_EQ(again.hits, first.hits);
}

TEST_F(WholeBattle, AStrongEnemyKillsThePlayerAndTheBattleEndsWithoutStatistics) {
    ASSERT_NE(H().OpenThroughTransition(kStage), nullptr);
    ASSERT_TRUE(H().StepUntil([this] { return Goblin() && Goblin()->IsOnField(); }, 1800));
    PlayerInfo* player = BattleManager::s_pPlayerInfo;
    player->AppendHP(1 - player->GetHp());  // the goblin's next strike kills
    CCBattleFailedNoReliveFrame* frame = Hud()->GetBattleFailedNoReliveFrame();
    ASSERT_TRUE(H().StepUntil([frame] { return frame->IsDisplay(); }, 600));
    EXPECT_FLOAT_EQ(player->GetHp(), 0);
    EXPECT_FALSE(StageManager::s_bStagePass);
    // Its OK goes back: the scene-entry type 2, nothing stored.
    const CCTransform* ok = frame->GetNode("pOK");
    ASSERT_NE(ok, nullptr);
    H().Touch(0, ok->GetRenderPositionX(), ok->GetRenderPositionY());
    H().Touch(2, ok->GetRenderPositionX(), ok->GetRenderPositionY());
    ASSERT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 600));
    EXPECT_EQ(GameInfo::s_gameInfo.m_sBattleResult, 2);
    EXPECT_EQ(GameInfo::s_gameInfo.m_pBattleCheck, nullptr);
    EXPECT_FALSE(BattleManager::s_bSuccessStage);
}

}  // namespace
}  // namespace battletest
