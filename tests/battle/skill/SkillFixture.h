// A running battle on a 7 x 7 board without waves of its own, whose enemy grid the tests fill (with enemies
// of their own rows that never attack), and Skill, Status and General tables of the tests' own; a skill
// runner on them that the tests launch and run once per battle frame.
#pragma once
#include <string>
#include <vector>

#include "battle/BattleHarness.h"
#include "foundation/tables/CEnemyTable.h"
#include "foundation/tables/CGeneralTable.h"
#include "foundation/tables/CSkillStatusTable.h"
#include "foundation/tables/CSkillTable.h"

class BattleSkillManager;
class BattleSkillType;
class EnemyInfo;
class EnemyManager;
class PlayerInfo;

namespace battletest {

class SkillTest : public BattleTest {
public:
    static constexpr const char* kStage = "s22-skills";
    // Skill and Status rows of a test: CSV lines without the title row.
    static const char* const kSkillTitle;
    static const char* const kStatusTitle;

    EnemyManager* E() const;
    PlayerInfo* P() const;
    // Enemies of the four grid rows (7 cells each, joined by commas), the first wave; steps until every one
    // stands on the field.
    void Grid(const std::vector<std::string>& rows);
    // The living enemy whose top-left cell is (row, column), or null.
    EnemyInfo* At(int row, int column) const;
    // The test's rows on top of the fixture's (an id the table has already is ignored).
    void AddSkills(const std::string& rows);
    void AddStatuses(const std::string& rows);
    // The runner of a skill at a level, made afresh (the previous one is deleted with its objects).
    BattleSkillManager* Runner(const std::string& skillId, int level = 1);
    BattleSkillManager* M() const { return m_pRunner; }
    // A launch from the middle of the board with an attack of 100.
    bool Launch(const std::string& skillId, int level = 1);
    // Battle frames, each followed by one run of the runner.
    void Frames(int n);
    // Runs of the runner alone, without battle frames (what only counts frames needs no battle).
    void RunOnly(int n);
    // Frames until the runner has no object left; false when that did not happen within maxFrames.
    bool UntilIdle(int maxFrames = 2000);
    // The player side with this much HP of this maximum.
    void PlayerHp(float hp, float maxHp);

    CSkillTable m_skills;
    CSkillStatusTable m_statuses;
    CEnemyTable m_enemies;
    CGeneralTable m_generals;

protected:
    void SetUp() override;
    void TearDown() override;

private:
    BattleSkillManager* m_pRunner = nullptr;
};

}  // namespace battletest
