/*
 * Gives bounds-checked access to a wave's cell codes and sizes a block by comparing the markers of
 * neighbouring cells.
 */
#include "EnemyMatrix.h"

const std::string& EnemyMatrix::Cell(unsigned row, unsigned column) const {
    static const std::string kEmpty;
    if (row >= m_vecRows.size() || column >= m_vecRows[row].size()) return kEmpty;
    return m_vecRows[row][column];
}

void EnemyMatrix::ClearCell(unsigned row, unsigned column) {
    if (row < m_vecRows.size() && column < m_vecRows[row].size()) m_vecRows[row][column].clear();
}

std::string EnemyMatrix::Marker(const std::string& code) {
    const size_t bar = code.find('|');
    return bar == std::string::npos ? code : code.substr(0, bar);
}

void EnemyMatrix::MeasureBlock(unsigned row, unsigned column, unsigned& spanH, unsigned& spanV) const {
    // Only the block's first column and first row are compared. With "d" cells at row 1, columns 2
    // to 4, and at row 2, column 2, the spans are 3 wide and 2 high.
    const std::string marker = Marker(Cell(row, column));
    spanV = 1;
    while (row + spanV < kRows && Marker(Cell(row + spanV, column)) == marker) ++spanV;
    spanH = 1;
    while (column + spanH < kColumns && Marker(Cell(row, column + spanH)) == marker) ++spanH;
}
