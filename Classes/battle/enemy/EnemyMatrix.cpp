#include "EnemyMatrix.h"

const std::string& EnemyMatrix::Cell(unsigned row, unsigned column) const {
    static const std::string kEmpty;
    if (row >= m_vecRows.size() || column >= m_vecRows[row].size()) return kEmpty;
    return m_vecRows[row][column];
}

void EnemyMatrix::ClearCell(unsigned row, unsigned column) {
    if (row < m_vecRows.size() && column < m_vecRows[row].size()) m_vecRows[row][column].clear();
}
