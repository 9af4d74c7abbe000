// The stage wave file read into waves: blocks of a tag line and three lines, counted cells, respawn keys,
// boss flags and the code kinds; malformed files and cells.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/enemy/EnemyWaveFile.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One input text and what Read should make of it. The per-wave vectors are indexed together by
// wave number, so each needs one entry per wave. A respawn key is wave * 10000 + row * 100 +
// column, all counted from zero: column 6 of row 3 in the first wave is 306, and the first cell of
// the second wave is 10000.
struct WaveCase {
    const char* name;
    const char* text;
    bool ok;
    std::vector<Rows> rows;      // per wave
    std::vector<int> counts;     // per wave
    std::vector<bool> bosses;    // per wave
    std::map<int, int> respawn;  // respawn key -> count
};

const std::vector<std::string> kEmptyRow(7);
std::vector<std::string> Row(std::vector<std::string> cells) {
    cells.resize(7);
    return cells;
}

// Columns are counted from the cell after "tag", and the lines below use the same offset: with the
// tag in the second cell, the fourth cell of a line is column 1. A wave's count is the sum of its
// cell counts, here 1 + 3 + 2 + 1 = 7. Without such a cell the columns begin at the first cell.
TEST(EnemyWaveFile, WavesCountsAndRespawnKeys) {
    const std::vector<WaveCase> cases = {
        {"no key", "tag,1;E1\n,\n,\n,\n", false, {}, {}, {}, {}},
        {"fewer than four lines", "k.csv\ntag,1;E1\n,", false, {}, {}, {}, {}},
        {"lines but no tag line", "k.csv\na,b\nc,d\ne,f\n", true, {}, {}, {}, {}},
        {"one block, tag in the second cell",
         "k.csv\nwave,tag,1;E1,,3;E2,E3\nrow,x,,2;r|E1|E2\nrow,x\nrow,x,,,,,,,1;E4\n",
         true,
         {{Row({"E1", "", "E2", "E3"}), Row({"", "r|E1|E2"}), kEmptyRow,
           Row({"", "", "", "", "", "", "E4"})}},
         {7},
         {false},
         {{0, 1}, {2, 3}, {101, 2}, {306, 1}}},
        {"the last block without a final line end",
         "k.csv\ntag,1;E1\n,\n,\n,1;E2",
         true,
         {{Row({"E1"}), kEmptyRow, kEmptyRow, Row({"E2"})}},
         {2},
         {false},
         {{0, 1}, {300, 1}}},
        {"carriage returns and a boss code",
         "k.csv\r\ntag,1;b|E9,b\r\n,b,b\r\n,\r\n,\r\n",
         true,
         {{Row({"b|E9", "b"}), Row({"b", "b"}), kEmptyRow, kEmptyRow}},
         {1},
         {true},
         {{0, 1}}},
        {"two waves, lines between them skipped, a late tag without its three lines ignored",
         "k.csv\ntag,1;E1\n,\n,\n,\nnote\ntag,2;d|E2,d\n,d,d\n,\n,\ntag,9;E9\n,\n",
         true,
         {{Row({"E1"}), kEmptyRow, kEmptyRow, kEmptyRow},
          {Row({"d|E2", "d"}), Row({"d", "d"}), kEmptyRow, kEmptyRow}},
         {1, 2},
         {false, false},
         {{0, 1}, {10000, 2}}},
        {"uncounted and three-part cells are codes that add no count; \";\" has no count",
         "k.csv\ntag,E1,1;2;E2,;\n,\n,\n,\n",
         true,
         {{Row({"E1", "1;2;E2", ""}), kEmptyRow, kEmptyRow, kEmptyRow}},
         {0},
         {false},
         {}},
        {"a tag line without a cell \"tag\" reads three rows keyed one row down",
         "k.csv\nwave tag\n1;E1,2;E2\n,3;E3\n1;E4\n",
         true,
         {{Row({"E1", "E2"}), Row({"", "E3"}), Row({"E4"})}},
         {7},
         {false},
         {{100, 1}, {101, 2}, {201, 3}, {300, 1}}},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyWaveFile file;
        ASSERT_EQ(file.Read(c.text, "k.csv"), c.ok);
        if (!c.ok) continue;
        // Has to stop the test on a mismatch, since the loop below indexes the waves by the
        // expected number.
        ASSERT_EQ(file.GetWaves().size(), c.rows.size());
        for (size_t w = 0; w < c.rows.size(); ++w) {
            SCOPED_TRACE(w);
            EXPECT_EQ(file.GetWaves()[w].m_vecRows, c.rows[w]);
            EXPECT_EQ(file.GetWaves()[w].m_nCount, c.counts[w]);
            EXPECT_EQ(file.GetWaves()[w].m_bBoss, c.bosses[w]);
        }
        EXPECT_EQ(file.GetRefreshCounts(), c.respawn);
    }
}

// A refused count leaves column 0 empty and without a respawn entry, while E2 keeps column 1 and
// so key 1. Text that is not a plain number, a negative number and 10000 are all refused; the
// twenty-digit value is more than a 64-bit integer can hold.
TEST(EnemyWaveFile, ABadCountSkipsItsCellAndNothingElse) {
    for (const char* count : {"x", "-1", "", " ", "2x", "10000", "99999999999999999999"}) {
        SCOPED_TRACE(count);
        EnemyWaveFile file;
        const std::string text = std::string("k.csv\ntag,") + count + ";E1,1;E2\n,\n,\n,\n";
        ASSERT_TRUE(file.Read(text, "k.csv"));
        ASSERT_EQ(file.GetWaves().size(), 1u);
        EXPECT_EQ(file.GetWaves()[0].m_vecRows[0], Row({"", "E2"}));
        EXPECT_EQ(file.GetWaves()[0].m_nCount, 1);
        EXPECT_EQ(file.GetRefreshCounts(), (std::map<int, int>{{1, 1}}));
    }
    EnemyWaveFile file;
    ASSERT_TRUE(file.Read("k.csv\ntag, 12 ;E1,0;E2\n,\n,\n,\n", "k.csv"));
    EXPECT_EQ(file.GetWaves()[0].m_nCount, 12);  // blanks around a count are fine, and 0 is a count
    EXPECT_EQ(file.GetRefreshCounts(), (std::map<int, int>{{0, 12}, {1, 0}}));
}

// Only cells with a count are listed, so E5 is left out and three entries remain. The order is row
// by row, left to right, which puts b|E4 last; from the second row it still sets the wave's boss
// flag.
TEST(EnemyWaveFile, CountedCodesGoToTheNamedTargetsInFileOrder) {
    EnemyWaveFile file;
    ASSERT_TRUE(file.Read("k.csv\ntag,2;E1,E5,1;r|E2|E3\n,1;b|E4\n,\n,\n", "k.csv"));
    const auto& counted = file.GetCountedCodes();
    ASSERT_EQ(counted.size(), 3u);
    EXPECT_EQ(counted[0].code, "E1");
    EXPECT_EQ(counted[0].count, 2);
    EXPECT_EQ(counted[1].code, "r|E2|E3");
    EXPECT_EQ(counted[2].code, "b|E4");
    EXPECT_TRUE(file.GetWaves()[0].m_bBoss);
}

// The prefix r takes one or more ids, b and d exactly one, and an empty id makes the whole code
// unknown with no ids kept. Text without a bar parses as a single enemy id, even a lone marker, so
// a caller must sort markers out before it makes enemies.
TEST(EnemyWaveFile, CodeKinds) {
    struct CodeCase {
        const char* code;
        EnemyCellCode::Kind kind;
        std::vector<std::string> ids;
    };
    const CodeCase cases[] = {
        {"", EnemyCellCode::kNone, {}},
        {"E1", EnemyCellCode::kSingle, {"E1"}},
        {"b", EnemyCellCode::kSingle, {"b"}},  // a covered cell's marker, read alone
        {"r|E1", EnemyCellCode::kRandom, {"E1"}},
        {"r|E1|E2|E3", EnemyCellCode::kRandom, {"E1", "E2", "E3"}},
        {"b|E9", EnemyCellCode::kBoss, {"E9"}},
        {"d|E8", EnemyCellCode::kLarge, {"E8"}},
        {"x|E1", EnemyCellCode::kUnknown, {}},
        {"r|", EnemyCellCode::kUnknown, {}},
        {"r|E1||E2", EnemyCellCode::kUnknown, {}},
        {"d|", EnemyCellCode::kUnknown, {}},
        {"b|E9|E8", EnemyCellCode::kUnknown, {}},
        {"|E1", EnemyCellCode::kUnknown, {}},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        const EnemyCellCode parsed = EnemyWaveFile::ParseCode(c.code);
        EXPECT_EQ(parsed.kind, c.kind);
        EXPECT_EQ(parsed.ids, c.ids);
    }
    // The marker is the text before the bar, or the whole cell when there is none, so a block's
    // first cell and its covered cells compare equal.
    EXPECT_EQ(EnemyMatrix::Marker("b|E9"), "b");
    EXPECT_EQ(EnemyMatrix::Marker("d"), "d");
}

}  // namespace
