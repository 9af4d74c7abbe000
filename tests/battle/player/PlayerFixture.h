// A running battle with test enemies standing on the field and a player side of known HP: the ground of the
// player-side and attack tests. Enemies never strike during a test (their attack interval is minutes long)
// and have no defence unless a test row gives them one.
#pragma once
#include <string>
#include <vector>

#include "battle/enemy/EnemyFixture.h"

class EnemyInfo;
class PlayerInfo;
struct PlayerSkillState;
struct PlayerSkillState2;

namespace battletest {

class PlayerTest : public EnemyTest {
public:
    // Test enemies: "PDummy" (1000 HP, no defence), "PGuard" ("EnemyAttr" 3), "PPass" ("EnemyAttr" 1),
    // "PArmour" (defence 100 against every class), "PFrail" (10 HP).
    static const char* const kEnemyRows;

    // The model row of the test enemies (title row included): they stand still.
    static std::string StillModel();

    PlayerInfo* P() const;
    // A wave whose grid rows are the given cells (up to four rows of seven, joined by commas), stepped until
    // every enemy stands on the field.
    void Place(const std::vector<std::string>& rows);
    // The living enemy of a grid cell.
    EnemyInfo* At(int row, int column) const;
    // The player side back to full HP of the amount, with no status, passive skill or invincibility.
    void ResetPlayer(float hp = 1000);
    // A status entry on the player side's list (owned by it).
    PlayerSkillState* Status1(int list, int rate, float value);
    PlayerSkillState2* Status2(int list, float value);
    // A passive skill of the main general from a MainGeneralSkill row's cells.
    void Passive(const std::string& id, const std::string& value, const std::string& param = "");
    // How many times a sound has played since the test started.
    static int Played(const std::string& sound);

protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace battletest
