/*
 * Builds pieces through the board with values a test picks, and keeps them in m_pieces so that
 * TearDown can delete them before the battle goes.
 */
#include "SoldierFixture.h"

#include <gtest/gtest.h>

#include "battle/enemy/EnemyInfo.h"
#include "ui/CCTransform.h"

namespace battletest {

DispelActor* SoldierTest::Piece(const char* soldier, int type, float attack, int combo, int kind) {
    GridTypeInfo t;
    t.m_nType = type;
    t.m_strName = soldier;
    t.m_soldierInfo.attack = attack;
    t.m_soldierInfo.m_nCombo = t.m_soldierInfo.m_nInitCombo = combo;
    t.m_soldierInfo.m_fFiveAdd = 2;
    DispelActor* a = Board()->ProductTypeActor(t, GridActor::kStateIdle);
    EXPECT_NE(a, nullptr);
    if (!a) return nullptr;
    // Set after creation, because the grid type info filled in above does not carry the attack
    // kind.
    a->m_nAttType = kind;
    m_pieces.push_back(a);
    return a;
}

void SoldierTest::Under(DispelActor* piece, const EnemyInfo* enemy) {
    piece->m_pRoot->SetPosition(enemy->GetNode()->GetPositionX(), Board()->GetCellY(Board()->GetLine() - 1));
}

int SoldierTest::Until(const std::function<bool()>& step, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        // Asks before stepping, so an immediate true returns 1 with no frame run.
        if (step()) return frame;
        H().Step(1);
    }
    return -1;
}

void SoldierTest::TearDown() {
    for (DispelActor* a : m_pieces) delete a;
    m_pieces.clear();
    PlayerTest::TearDown();
}

}  // namespace battletest
