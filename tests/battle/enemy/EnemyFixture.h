// A running battle of the sample stage without waves, whose enemy side tests fill with waves of their own
// (and, where they need them, their own Enemy and EnemyModel rows); stepped through the battle harness.
#pragma once
#include <functional>
#include <string>

#include "battle/BattleHarness.h"
#include "foundation/tables/CEnemyModelTable.h"
#include "foundation/tables/CEnemyTable.h"

class EnemyInfo;
class EnemyManager;

namespace battletest {

class EnemyTest : public BattleTest {
public:
    static constexpr const char* kStage = "s10001-7";
    static constexpr const char* kKey = "s10001-7.csv";
    // Model columns of every test model row.
    static const char* const kModelTitle;

    EnemyManager* E() const;
    // The waves of a wave-file body (the key line is added) in place of the stage's; the first one starts.
    void Waves(const std::string& body);
    // One wave whose row 0 holds the cells (joined by commas).
    void OneRow(const std::string& cells) { Waves("tag," + cells + "\n,\n,\n,\n"); }
    // Enemy and model rows of the test's own (CSV text with title rows) in place of the sample's.
    void Rows(const std::string& enemyCsv, const std::string& modelCsv);
    // Steps until `done` holds after a frame; false when it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        return H().StepUntil(done, maxFrames);
    }
    // The first living enemy, or null.
    EnemyInfo* First() const;
    // Steps until every living enemy stands on the field.
    bool UntilOnField(int maxFrames = 600);
    // Kills every enemy and steps until none is left (respawns included).
    bool Clear(int maxFrames = 600);

protected:
    void SetUp() override;

    CEnemyTable m_enemies;
    CEnemyModelTable m_models;
};

}  // namespace battletest
