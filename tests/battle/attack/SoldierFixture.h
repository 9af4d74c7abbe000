// Soldier pieces of the battle's board set loose on test enemies: pieces built from the sample's Soldier rows
// with chosen values, placed under an enemy, and stepped one battle frame at a time.
#pragma once
#include <functional>
#include <vector>

#include "battle/board/DispelManager.h"
#include "battle/player/PlayerFixture.h"

namespace battletest {

class SoldierTest : public PlayerTest {
public:
    DispelManager* Board() const { return DispelManager::s_pDispelManager; }
    // A piece of the Soldier row with the type id, attack, combo and attack kind (owned by the test).
    DispelActor* Piece(const char* soldier, int type, float attack, int combo, int kind);
    // The piece at the enemy's x, on the board's top row.
    void Under(DispelActor* piece, const EnemyInfo* enemy);
    // Calls the step once per battle frame until it answers true; the frames it took, or -1 past maxFrames.
    int Until(const std::function<bool()>& step, int maxFrames = 600);

protected:
    void TearDown() override;
    std::vector<DispelActor*> m_pieces;
};

}  // namespace battletest
