/*
 * Turns the text of a stage wave file into EnemyMatrix waves, with side tables of respawn counts
 * and counted codes. Read finds the blocks of four lines, fixes the column offset from the tag
 * line and passes each line to PushBackRow, whose cells go through ReadCell. ReadCell strips the
 * count from a cell and books it, so the grid holds bare codes. ParseCode stands apart from that
 * path: it takes one such code and splits it into a kind and its ids.
 */
#include "EnemyWaveFile.h"

#include <cctype>

#include "engine/Log.h"
#include "foundation/QvoFileUtil.h"

namespace {
constexpr unsigned kBlockLines = 4;  // the tag line and three more

// A whole count of decimal digits, blanks around it allowed; false for anything else or one above the cap.
bool ReadCount(const std::string& text, int& out) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    if (begin == end) return false;
    long value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value can reach at most 9999 * 10 + 9 = 99999 before the
        // return and a long run of digits cannot overflow it.
        if (value > EnemyWaveFile::kMaxCellCount) return false;
    }
    out = static_cast<int>(value);
    return true;
}
}  // namespace

EnemyCellCode EnemyWaveFile::ParseCode(const std::string& code) {
    EnemyCellCode out;
    if (code.empty()) return out;
    std::vector<std::string> parts = QvoFileUtil::SplitStr(code, "|");
    // A code without a "|" is itself the id, so "E1" gives kSingle with the one id "E1".
    if (parts.size() == 1) {
        out.kind = EnemyCellCode::kSingle;
        out.ids = std::move(parts);
        return out;
    }
    out.kind = EnemyCellCode::kUnknown;
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i].empty()) return out;  // "r|" or "d|": an id is missing
    // A random code may carry one or more ids: "r|E1|E2" gives kRandom with E1 and E2. Boss and
    // large codes take exactly one, so "b|E1|E2" stays kUnknown with no ids.
    if (parts[0] == kRandomMarker) {
        out.kind = EnemyCellCode::kRandom;
    } else if (parts.size() == 2 && parts[0] == kBossMarker) {
        out.kind = EnemyCellCode::kBoss;
    } else if (parts.size() == 2 && parts[0] == kLargeMarker) {
        out.kind = EnemyCellCode::kLarge;
    } else {
        return out;
    }
    out.ids.assign(parts.begin() + 1, parts.end());
    return out;
}

bool EnemyWaveFile::Read(const std::string& textIn, const std::string& key) {
    // Cleared before the first check, so a failed Read leaves no waves of an earlier stage behind.
    m_vecWaves.clear();
    m_mapRefresh.clear();
    m_vecCounted.clear();
    if (key.empty() || textIn.find(key) == std::string::npos) {
        engine::log("--EnemyWaveFile::Read: the wave file does not name the stage \"%s\"", key.c_str());
        return false;
    }
    std::string text = textIn;
    QvoFileUtil::EraseStr(text, "\r");
    const std::vector<std::string> lines = QvoFileUtil::SplitStr(text, "\n");
    if (lines.size() < kBlockLines) {
        engine::log("--EnemyWaveFile::Read: the wave file of \"%s\" has %d lines, fewer than a wave needs",
                    key.c_str(), static_cast<int>(lines.size()));
        return false;
    }
    // The bound keeps all four lines of a block inside the text: with 6 lines the last possible
    // tag line is index 2, and a tag line at index 3 is not read.
    for (size_t at = 0; at + kBlockLines <= lines.size();) {
        if (lines[at].find(kTag) == std::string::npos) {
            ++at;
            continue;
        }
        const unsigned waveIndex = static_cast<unsigned>(m_vecWaves.size());
        EnemyMatrix wave;
        const int tagColumn = PushBackEnemyMatrixTagLine(wave, waveIndex, lines[at]);
        for (unsigned blockLine = 1; blockLine < kBlockLines; ++blockLine)
            PushBackEnemyMatrixOtherLine(wave, waveIndex, blockLine, lines[at + blockLine], tagColumn);
        m_vecWaves.push_back(std::move(wave));
        // Steps over the whole block, so "tag" in one of its other three lines does not open a
        // wave of its own.
        at += kBlockLines;
    }
    return true;
}

int EnemyWaveFile::PushBackEnemyMatrixTagLine(EnemyMatrix& wave, unsigned waveIndex,
                                              const std::string& line) {
    const std::vector<std::string> cells = QvoFileUtil::SplitStr(line, ",");
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != kTag) continue;
        PushBackRow(wave, waveIndex, 0, line, static_cast<int>(i));
        return static_cast<int>(i);
    }
    // Kept as the shipped files read: the three lines after it become rows 0 to 2, keyed as rows 1 to 3.
    engine::log("--EnemyWaveFile: wave %u has a tag line without a cell \"tag\", read as three rows",
                waveIndex);
    return -1;
}

void EnemyWaveFile::PushBackEnemyMatrixOtherLine(EnemyMatrix& wave, unsigned waveIndex, unsigned blockLine,
                                                 const std::string& line, int tagColumn) {
    PushBackRow(wave, waveIndex, blockLine, line, tagColumn);
}

void EnemyWaveFile::PushBackRow(EnemyMatrix& wave, unsigned waveIndex, unsigned keyRow,
                                const std::string& line, int tagColumn) {
    // The matrix is capped at kRows, so a further line is dropped before its cells can add to any
    // count.
    if (wave.m_vecRows.size() >= EnemyMatrix::kRows) return;
    const std::vector<std::string> cells = QvoFileUtil::SplitStr(line, ",");
    std::vector<std::string> row;
    row.reserve(EnemyMatrix::kColumns);
    for (unsigned column = 0; column < EnemyMatrix::kColumns; ++column) {
        // With "tag" in cell 2, column 0 reads cell 3. A tagColumn of -1 gives 0 here, so the row
        // starts at the first cell of the line.
        const size_t at = static_cast<size_t>(tagColumn + 1) + column;
        // A line that ends early is filled up with empty cells, which keeps every row kColumns
        // wide.
        const std::string& cell = at < cells.size() ? cells[at] : std::string();
        row.push_back(ReadCell(wave, EnemyMatrix::RespawnKey(waveIndex, keyRow, column), cell));
    }
    wave.m_vecRows.push_back(std::move(row));
}

std::string EnemyWaveFile::ReadCell(EnemyMatrix& wave, int key, const std::string& cell) {
    const std::vector<std::string> parts = QvoFileUtil::SplitStr(cell, ";");
    // Only a cell of exactly two parts carries a count: "3;E1" books 3 and leaves "E1" in the
    // grid, while "E1" goes in as it stands.
    if (parts.size() != 2) return cell;
    int count = 0;
    if (!ReadCount(parts[0], count)) {
        engine::log("--EnemyWaveFile: cell \"%s\" (key %d) has no count from 0 to %d, skipped", cell.c_str(),
                    key, kMaxCellCount);
        return std::string();
    }
    const std::string& code = parts[1];
    wave.m_nCount += count;
    m_mapRefresh[key] = count;
    if (code.find(std::string(kBossMarker) + "|") != std::string::npos) wave.m_bBoss = true;
    // Appended once per counted cell, so the same code in two cells gives two entries.
    m_vecCounted.push_back({code, count});
    return code;
}
