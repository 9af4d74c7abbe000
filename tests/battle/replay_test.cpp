// A battle replays exactly from its seed and its inputs: the same board after every frame, the same
// statistics, whichever battles the process ran before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "BattleHarness.h"
#include "battle/BattleCheck.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/board/DispelActor.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "battle/player/PlayerInfo.h"

namespace battletest {
namespace {

struct Played {
    // One entry per frame lets a failed comparison name the frame where two runs part, which the
    // totals below cannot.
    std::vector<uint64_t> digests;  // of the board and the fighters after each frame
    int frames = 0;
    int keptSwaps = 0;
    float battleTime = 0, damage = 0, heal = 0;
    bool won = false;
};

// FNV-1a, one byte at a time. The result depends on the order of the bytes, so equal values in
// swapped cells give another digest.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

uint64_t Digest(BattleManager* m) {
    uint64_t h = 14695981039346656037ull;
    const DispelManager* board = m->GetDispelManager();
    for (int r = 0; r < board->GetLine(); ++r)
        for (int c = 0; c < board->GetColumn(); ++c) {
            const DispelActor* a = board->GetActor(r, c);
            // An empty cell gets -1 for type and state. The target is cut to sixteenths: 2.05 and
            // 2.0 both give 32, so a smaller drift does not show until it grows.
            const int cell[3] = {a ? a->m_grid.m_nType : -1, a ? a->m_grid.m_sState : -1,
                                 a ? static_cast<int>(a->m_grid.m_fTarget * 16) : 0};
            Mix(h, cell, sizeof cell);
        }
    const float hp = BattleManager::s_pPlayerInfo ? BattleManager::s_pPlayerInfo->GetHp() : -1;
    Mix(h, &hp, sizeof hp);
    // Goes in list order, so an enemy that joins, leaves or changes its place alters the digest as
    // well as a change of HP.
    for (const EnemyInfo* e : m->GetStageManager()->GetEnemyManager()->GetVecEnemy()) {
        const float enemyHp = e->GetHP();
        Mix(h, &enemyHp, sizeof enemyHp);
    }
    const float time = m->GetBattleCheck()->m_fBattleTime;
    Mix(h, &time, sizeof time);
    return h;
}

class Replay : public BattleTest {
protected:
    // The stage on auto-play from its first frame to its verdict.
    Played PlayOnAuto(const char* stage, uint64_t seed) {
        Played p;
        // Set before the battle opens, so that draws made while opening come from this seed too.
        H().SetSeed(seed);
        if (!H().Open(stage)) {
            ADD_FAILURE() << "no battle of " << stage;
            return p;
        }
        BattleManager* m = H().Manager();
        m->SetAuto(500);
        BattleUIManager* hud = m->GetBattleUIManager();
        // Steps for at most 36000 frames, ten minutes at 60 a second, so a battle without an end
        // fails instead of hanging.
        const bool ended = H().StepUntil(
            [&] {
                // The condition also does the recording. It takes the digest before looking for a
                // verdict, so the last frame is included.
                p.digests.push_back(Digest(m));
                return hud->GetWinFrame()->IsShown() || hud->GetBattleFailedNoReliveFrame()->IsDisplay();
            },
            60 * 600);
        EXPECT_TRUE(ended) << stage << ": no verdict";
        p.frames = static_cast<int>(p.digests.size());
        p.keptSwaps = m->GetDispelManager()->GetDispelCount();
        const BattleCheck* check = m->GetBattleCheck();
        p.battleTime = check->m_fBattleTime;
        p.damage = check->m_fDamageTotal;
        p.heal = check->m_fHealTotal;
        p.won = hud->GetWinFrame()->IsShown();
        return p;
    }

    static void ExpectSame(const Played& a, const Played& b) {
        EXPECT_EQ(a.frames, b.frames);
        EXPECT_EQ(a.keptSwaps, b.keptSwaps);
        // Floats are compared exactly on purpose: a replay has to match to the last bit, not just
        // closely.
        EXPECT_EQ(a.battleTime, b.battleTime);
        EXPECT_EQ(a.damage, b.damage);
        EXPECT_EQ(a.heal, b.heal);
        EXPECT_EQ(a.won, b.won);
        // Runs to the first difference or to the end of the shorter run. If 500 digests match the
        // start of 510, it stops at 500 and the check below still fails.
        size_t first = 0;
        while (first < a.digests.size() && first < b.digests.size() && a.digests[first] == b.digests[first])
            ++first;
        EXPECT_TRUE(first == a.digests.size() && first == b.digests.size())
            << "the boards part at frame " << first;
    }
};

TEST_F(Replay, ASeededBattleOnAutoPlayRepeatsFrameByFrameWhateverRanBefore) {
    const Played first = PlayOnAuto("s10001-1", 7);
    // Stops here if the first run failed, since two empty records would compare as equal.
    ASSERT_FALSE(HasFailure());
    // Two battles in which nobody moved would match as well, so the run must contain swaps.
    EXPECT_GT(first.keptSwaps, 0);
    const Played second = PlayOnAuto("s10001-1", 7);
    ExpectSame(first, second);
    // An unrelated battle of another seed, at another frame rate, then the first one again.
    H().SetFrameRate(30);
    // The result is of no interest; the battle is there for whatever state it might leave behind.
    PlayOnAuto("s10001-8", 99);
    // Back to 60 before the last run, so that the frame rate itself is not a reason for a
    // difference.
    H().SetFrameRate(60);
    const Played third = PlayOnAuto("s10001-1", 7);
    ExpectSame(first, third);
}

}  // namespace
}  // namespace battletest
