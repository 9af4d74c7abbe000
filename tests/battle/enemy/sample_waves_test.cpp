// The sample data's wave files: every stage has one in the stage pack, every enemy they name can be made, and
// together they use every kind of code.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "EnemyFixture.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/EnemyWaveFile.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CStageTable.h"

namespace battletest {
namespace {

TEST_F(EnemyTest, EveryStageOfTheSampleHasWavesWhoseEnemiesCanBeMade) {
    const CGameTable& tables = CGameTable::s_gameTable;
    std::set<int> kinds;
    bool respawns = false;
    for (const auto& row : tables.m_Stage.GetStrData()) {
        const std::string& id = row.first;
        if (id.rfind("s", 0) != 0) continue;  // rows the tests add
        SCOPED_TRACE(id);
        EnemyManager waves;
        ASSERT_TRUE(waves.InitEnemyMatrix(id + ".csv", id + ".csv"));
        for (const auto& count : waves.GetRefreshCounts()) respawns = respawns || count.second > 1;
        for (const EnemyMatrix& wave : waves.GetVecEnemyMatrix()) {
            for (unsigned r = 0; r < EnemyMatrix::kRows; ++r) {
                for (unsigned c = 0; c < EnemyMatrix::kColumns; ++c) {
                    const std::string& cell = wave.Cell(r, c);
                    const EnemyCellCode code = EnemyWaveFile::ParseCode(cell);
                    if (code.kind == EnemyCellCode::kNone) continue;
                    // A lone marker is a covered cell of a block.
                    if (code.kind == EnemyCellCode::kSingle && (cell == "b" || cell == "d")) continue;
                    EXPECT_NE(code.kind, EnemyCellCode::kUnknown) << cell;
                    kinds.insert(code.kind);
                    for (const std::string& enemyId : code.ids) {
                        std::unique_ptr<EnemyInfo> enemy(
                            EnemyInfo::Create(E()->GetEnemyLayer(), enemyId, &tables.m_Enemy,
                                              &tables.m_EnemyModel, &tables.m_Animation));
                        ASSERT_NE(enemy, nullptr) << enemyId;
                        // Only the enemies that never attack may come without attacks.
                        EXPECT_FALSE(enemy->GetAttacks().empty() &&
                                     !EnemyInfo::IsStillType(enemy->GetEnemyType()))
                            << enemyId;
                    }
                }
            }
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{EnemyCellCode::kSingle, EnemyCellCode::kRandom, EnemyCellCode::kBoss,
                                    EnemyCellCode::kLarge}));
    EXPECT_TRUE(respawns);
}

}  // namespace
}  // namespace battletest
