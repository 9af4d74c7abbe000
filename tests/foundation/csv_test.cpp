#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CResTable.h"
#include "foundation/tables/TableTest.h"
#include "foundation/ZqCsv.h"
#include "support/TestEnv.h"

namespace {
using Cells = std::vector<std::string>;

// Rows keep the cells under "V" and "W" and under a name the title row never has (which reads column 0).
class CellTable : public CResTable {
public:
    void LoadLine(const ZqCsvLine& line, const std::string& key) override {
        CellTable* row = new CellTable;
        row->m_cells = {line["V"].Str(), line["W"].Str(), line["Missing"].Str()};
        AddRow(key, row);
    }
    Cells m_cells;
};

// A small repeatable generator for the texts below.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : m_seed(seed) {}
    uint32_t operator()() {
        m_seed = m_seed * 1103515245u + 12345u;
        return m_seed >> 16;
    }

private:
    uint32_t m_seed;
};

// The line rules as they are worded, piece by piece on copies, to hold the reader against.
bool ReferenceLine(const std::string& line, Cells& cells) {
    auto quotes = [](const std::string& s) { return std::count(s.begin(), s.end(), '"'); };
    if (quotes(line) % 2) return false;
    const Cells pieces = QvoFileUtil::SplitStr(line, ",");
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        const long q = quotes(piece);
        if (q == 0) {
            cells.push_back(piece);
            continue;
        }
        if (piece[0] != '"') return false;
        std::string cell;
        if (q % 2 == 0) {
            if (piece.back() != '"') return false;
            cell = piece.substr(1, piece.size() - 2);
        } else {
            cell = piece.substr(1);
            bool closed = false;
            while (!closed && ++i < pieces.size()) {
                const std::string& next = pieces[i];
                if (quotes(next) % 2 == 0) {
                    cell += "," + next;
                    continue;
                }
                if (next.empty() || next.back() != '"') return false;
                cell += "," + next.substr(0, next.size() - 1);
                closed = true;
            }
            if (!closed) return false;
        }
        std::string undoubled;
        for (size_t k = 0; k < cell.size(); ++k) {
            undoubled += cell[k];
            if (cell[k] == '"' && k + 1 < cell.size() && cell[k + 1] == '"') ++k;
        }
        cells.push_back(undoubled);
    }
    return true;
}

// The lines of a text as the worded rules read them, up to the first line they refuse; false when one is
// refused.
bool ReferenceLines(const std::string& text, std::vector<Cells>& lines) {
    for (const std::string& line : QvoFileUtil::SplitStr(text, "\n")) {
        Cells cells;
        if (!ReferenceLine(line, cells)) return false;
        lines.push_back(cells);
    }
    return true;
}

// Streams the text as a loading table does, its texts kept and each cell zero-terminated in place: the lines
// handed over, and whether the text parsed. The line count told while streaming is the count handed over.
bool StreamKept(const std::string& plain, std::vector<Cells>& lines) {
    std::deque<std::string> kept;
    ZqCsv csv;
    csv.KeepTextsIn(&kept);
    std::string text = testenv::Scrambled(plain);
    std::vector<size_t> told;
    const bool parsed = csv.StreamFile("", &text, [&](const ZqCsvLine& line) {
        told.push_back(csv.StreamLineCount());
        lines.emplace_back();
        for (int c = 0; c < line.Size(); ++c) {
            const std::string_view cell = line[c].View();
            EXPECT_EQ(cell.data()[cell.size()], '\0');
            lines.back().emplace_back(cell);
        }
    });
    EXPECT_EQ(told, std::vector<size_t>(lines.size(), lines.size()));
    return parsed;
}

}  // namespace

TEST(CResTable, CsvRules) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        std::vector<std::pair<std::string, Cells>> rows;  // key, then V, W and a missing column
    };
    const Case cases[] = {
        {"plain", "ID,V,W\n1,a,b", true, {{"1", {"a", "b", "1"}}}},
        {"comma inside quotes", "ID,V,W\n1,\"a,b\",c", true, {{"1", {"a,b", "c", "1"}}}},
        {"doubled quotes", "ID,V,W\n1,\"say \"\"hi\"\"\",\"\"", true, {{"1", {"say \"hi\"", "", "1"}}}},
        {"four quotes give two", "ID,V\n1,\"\"\"\"\"\"", true, {{"1", {"\"\"", "1", "1"}}}},
        {"quotes across pieces", "ID,V,W\n1,\"a,\"\"b\"\",c\",d", true, {{"1", {"a,\"b\",c", "d", "1"}}}},
        {"odd quote count fails", "ID,V\n1,\"\"\"", false, {}},
        {"quotes in the middle fail", "ID,V\n1,a\"\"b", false, {}},
        {"closing quote not last fails", "ID,V\n1,\"a,b\"c", false, {}},
        {"quoted piece not starting with a quote fails", "ID,V\n1,a\"b,c\"", false, {}},
        {"crlf", "ID,V\r\n1,x\r\n2,y\r\n", true, {{"1", {"x", "1", "1"}}, {"2", {"y", "2", "2"}}}},
        {"title row not first", "comment\n,,note\nID,V\n1,x", true, {{"1", {"x", "1", "1"}}}},
        {"id not in column 0", "V,ID\nx,7", true, {{"7", {"x", "x", "x"}}}},
        {"the later of two equal column names",
         "ID,V,W,V\n1,early,w,late",
         true,
         {{"1", {"late", "w", "1"}}}},
        {"duplicate and empty keys", "ID,V\n1,first\n1,second\n,orphan", true, {{"1", {"first", "1", "1"}}}},
        {"short line reads empty", "ID,V,W\n1", true, {{"1", {"", "", "1"}}}},
        {"trailing newline", "ID,V\n1,x\n", true, {{"1", {"x", "1", "1"}}}},
        {"no title row fails", "A,B\n1,2", false, {}},
        {"empty text fails", "", false, {}},
        {"bad line after good rows fails", "ID,V\n1,x\n2,\"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CellTable table;
        std::string text = testenv::Scrambled(c.text);
        EXPECT_EQ(table.Load("T.csv", &text), c.ok);
        EXPECT_TRUE(text.empty());  // the text is consumed
        EXPECT_EQ(table.GetFileName(), "T.csv");
        if (!c.ok) continue;
        ASSERT_EQ(table.GetStrData().size(), c.rows.size());
        for (const auto& r : c.rows) {
            const CellTable* row = FindRow<CellTable>(table, r.first);
            ASSERT_NE(row, nullptr) << r.first;
            EXPECT_EQ(row->m_cells, r.second);
        }
    }
}

TEST(CResTable, ReadsTheNamedFileWhenNoTextIsGiven) {
    testenv::TempDir dir;
    ASSERT_TRUE(
        testenv::WriteFile(dir.path() + "t.csv",
                           testenv::Scrambled("ID,Level,NeedLevel,ExecutionTime,SkillPoint\nA,1,2,3,4\n")));
    TableTest table;
    ASSERT_TRUE(table.Load(dir.path() + "t.csv", nullptr));
    const TableTest* row = FindRow<TableTest>(table, "A");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_strID, "A");
    EXPECT_EQ(row->m_nSkillPoint, 4);
    EXPECT_EQ(table.Find("B"), nullptr);
    TableTest missing;
    EXPECT_FALSE(missing.Load(dir.path() + "none.csv", nullptr));
}

TEST(ZqCsv, LineAndCellAccessIsBoundsChecked) {
    ZqCsv csv;
    EXPECT_EQ(csv.FindLineByStr("ID"), -1);
    EXPECT_FALSE(csv.SetTitleLine(-1));
    EXPECT_EQ(csv[0].Size(), 0);
    EXPECT_EQ(csv[-3][5].Str(), "");
    std::string text = testenv::Scrambled("ID,V\n1,x");
    ASSERT_TRUE(csv.LoadFile("", &text));
    EXPECT_EQ(csv.GetLineCount(), 2);
    EXPECT_EQ(csv.GetTitleLine(), -1);
    ASSERT_TRUE(csv.SetTitleLine(0));
    EXPECT_EQ(csv[1]["V"].Str(), "x");
    EXPECT_EQ(csv[1][2].Str(), "");
    EXPECT_EQ(csv[1][-1].Str(), "");
    EXPECT_EQ(csv[7]["V"].Str(), "");
    csv.Reset();
    EXPECT_EQ(csv.GetLineCount(), 0);
    EXPECT_EQ(csv.GetTitleLine(), -1);
    EXPECT_EQ(GetCharCountInStr("a\"b\"\"", '"'), 3);
    EXPECT_EQ(GetCharCountInStr(nullptr, '"'), 0);
}

TEST(ZqCsvValue, ConversionsReadTheLeadingNumberAndClamp) {
    struct Case {
        const char* cell;
        int i;
        double d;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"42abc", 42, 42},
        {"  -7", -7, -7},
        {"abc", 0, 0},
        {"1.75", 1, 1.75},
        {"99999999999999999999", INT_MAX, 1e20},
        {"-99999999999999999999", INT_MIN, -1e20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const ZqCsvValue v(c.cell);
        EXPECT_EQ(v.Int(), c.i);
        EXPECT_DOUBLE_EQ(v.Double(), c.d);
    }
    EXPECT_EQ(ZqCsvValue("1e300").Float(), FLT_MAX);
    EXPECT_EQ(ZqCsvValue("-1e300").Float(), -FLT_MAX);
    EXPECT_FLOAT_EQ(ZqCsvValue("0.5").Float(), 0.5f);
    EXPECT_EQ(ZqCsvValue("12").Dword(), 12ul);
}

// The fast conversions read exactly what the standard text-to-number conversions read, cell by cell: hand
// picked forms and generated texts (cells are views, so a text that goes on after the cell must not count).
TEST(ZqCsvValue, ConversionsAgreeWithTheStandardOnes) {
    const char* const picked[] = {"0x1A",
                                  "  +5",
                                  "+-5",
                                  "-+5",
                                  "--5",
                                  "+",
                                  "-",
                                  " ",
                                  "\t\n7",
                                  "inf",
                                  "-Infinity",
                                  "nan",
                                  "NaN(12)",
                                  "1e400",
                                  "-1e400",
                                  "1e-400",
                                  ".5",
                                  "5.",
                                  "-.5e3",
                                  "1e",
                                  "1e+",
                                  "0x",
                                  "0X1p3",
                                  "00012",
                                  "-0",
                                  "9223372036854775807",
                                  "9223372036854775808",
                                  "-9223372036854775808",
                                  "-9223372036854775809",
                                  "2147483648",
                                  "-2147483649",
                                  "1.7976931348623157e308",
                                  "4.9e-324",
                                  "12abc"};
    auto expectSame = [](const std::string& text) {
        SCOPED_TRACE(text);
        const std::string longer = text + "9";  // the cell ends before this digit
        const ZqCsvValue v(std::string_view(longer).substr(0, text.size()));
        const long l = std::strtol(text.c_str(), nullptr, 10);
        EXPECT_EQ(v.Int(), l > INT_MAX ? INT_MAX : (l < INT_MIN ? INT_MIN : static_cast<int>(l)));
        EXPECT_EQ(v.Dword(), static_cast<unsigned long>(l));
        const double d = std::strtod(text.c_str(), nullptr);
        if (std::isnan(d))
            EXPECT_TRUE(std::isnan(v.Double()));
        else
            EXPECT_EQ(v.Double(), d);
    };
    for (const char* text : picked) expectSame(text);
    const char alphabet[] = "0123456789+-.eExX \tinaf";
    Lcg next(99);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (uint32_t n = next() % 12; n > 0; --n) text += alphabet[next() % (sizeof alphabet - 1)];
        expectSame(text);
    }
    // Plain digits of one to ten bytes, half of them with one byte that is no digit at any place: neighbours
    // of the digits, and bytes whose low half or high half is a digit's.
    const char odd[] = {'/', ':', '?', '\0', ' ', '+', '-', '\x80', '\xb5', '\xf9', 'a', '\x39' + 0x40};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (uint32_t n = 1 + next() % 10; n > 0; --n) text += static_cast<char>('0' + next() % 10);
        if (next() % 2) text[next() % text.size()] = odd[next() % sizeof odd];
        expectSame(text);
    }
}

// Rows that ask for their columns in changing orders, twice over, under names built in one reused buffer:
// every lookup answers the column its name has, whatever it was asked before.
TEST(ZqCsv, NameLookupsFollowTheNameWhateverTheOrder) {
    ZqCsv csv;
    std::string text = testenv::Scrambled("ID,A,B,C\n1,a1,b1,c1\n2,a2,b2,c2\n3,a3,b3,c3");
    ASSERT_TRUE(csv.LoadFile("", &text));
    ASSERT_TRUE(csv.SetTitleLine(0));
    const char* const orders[] = {"ABC", "ABC", "CBA", "AAB", "BD", "ABC", "C"};
    std::string name = "X";
    for (int round = 0; round < 3; ++round) {
        for (int row = 1; row <= 3; ++row) {
            for (const char* order : orders) {
                for (const char* c = order; *c; ++c) {
                    name[0] = *c;
                    const std::string expected =
                        *c == 'D' ? std::to_string(row)
                                  : std::string(1, static_cast<char>(*c + 32)) + std::to_string(row);
                    EXPECT_EQ(csv[row][name].Str(), expected) << order << " " << *c;
                }
            }
        }
    }
    std::string retitled = testenv::Scrambled("x");
    ASSERT_TRUE(csv.LoadFile("", &retitled));
    ASSERT_TRUE(csv.SetTitleLine(2));  // the first data row becomes the title row: "a2" is column 1
    EXPECT_EQ(csv[3]["a2"].Str(), "a3");
    EXPECT_EQ(csv[3]["A"].Str(), "3");
}

// Names of every length up to twelve bytes, each beside names of its length that differ from it in one
// byte, at every place: a row that asks for a name while the next hint holds such a neighbour still reads
// the name's own column.
TEST(ZqCsv, NamesThatDifferInOneByteAreToldApart) {
    const std::string base = "abcdefghijkl";
    std::vector<std::string> asked;  // each length's prefix of base before each of its one-byte variants
    std::string title = "ID", row = "1";
    std::vector<std::string> names;
    for (size_t length = 1; length <= base.size(); ++length) {
        names.push_back(base.substr(0, length));
        for (size_t at = 0; at < length; ++at) {
            std::string variant = base.substr(0, length);
            variant[at] = 'Z';
            names.push_back(variant);
            asked.push_back(base.substr(0, length));
            asked.push_back(variant);
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        title += "," + names[i];
        row += "," + std::to_string(i);
    }
    ZqCsv csv;
    std::string text = testenv::Scrambled(title + "\n" + row + "\n" + row);
    ASSERT_TRUE(csv.LoadFile("", &text));
    ASSERT_TRUE(csv.SetTitleLine(0));
    for (int line = 1; line <= 2; ++line) {
        for (const std::string& name : asked) {
            const size_t column = std::find(names.begin(), names.end(), name) - names.begin();
            EXPECT_EQ(csv[line][name].Int(), static_cast<int>(column)) << name;
        }
    }
}

// A text long enough to have its cell store sized from its beginning, then lines added one by one after
// it: every line, old and new, still reads its own cells.
TEST(ZqCsv, LinesStayReadableWhileTheReaderGrows) {
    std::string plain = "ID,V";
    const int rows = 20000;
    for (int r = 0; r < rows; ++r) plain += "\n" + std::to_string(r) + (r % 100 ? ",v" : ",\"q,\"\"x\"\"\"");
    ZqCsv csv;
    std::string text = testenv::Scrambled(plain);
    ASSERT_TRUE(csv.LoadFile("", &text));
    for (int extra = 0; extra < 5000; ++extra)
        ASSERT_TRUE(csv.TransLineStrToCsvLine("e" + std::to_string(extra) + ",w\nx"));
    EXPECT_FALSE(csv.TransLineStrToCsvLine("bad,\"open"));
    ASSERT_EQ(csv.GetLineCount(), rows + 1);  // the count is the one the load set
    ASSERT_TRUE(csv.SetTitleLine(0));
    for (int r = 0; r < rows; ++r) {
        ASSERT_EQ(csv[r + 1]["ID"].Str(), std::to_string(r));
        ASSERT_EQ(csv[r + 1]["V"].Str(), r % 100 ? "v" : "q,\"x\"");
    }
    for (int extra = 0; extra < 5000; ++extra) {
        const ZqCsvLine& line = csv[rows + 1 + extra];  // a line given whole keeps its '\n' in the cell
        ASSERT_EQ(line.Size(), 2);
        ASSERT_EQ(line[0].Str(), "e" + std::to_string(extra));
        ASSERT_EQ(line[1].Str(), "w\nx");
    }
    EXPECT_EQ(csv[rows + 5001].Size(), 0);  // the bad line was not added
}

// Generated texts give the reader exactly the lines and cells (or the failure) that the worded rules give,
// whether it keeps the lines or streams them.
TEST(ZqCsv, ReadsWhatTheLineRulesSay) {
    const char alphabet[] = {',', ',', '"', '"', '"', '\n', '\r', 'a', 'b', '\0', ' '};
    Lcg next(777);
    int agreedLoads = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string plain;
        for (size_t n = next() % 60; n > 0; --n) plain += alphabet[next() % sizeof alphabet];
        std::string flat = plain;
        flat.erase(std::remove(flat.begin(), flat.end(), '\r'), flat.end());
        std::vector<Cells> expected;
        const bool expectedOk = ReferenceLines(flat, expected);
        ZqCsv csv;
        std::string text = testenv::Scrambled(plain);
        ASSERT_EQ(csv.LoadFile("", &text), expectedOk) << testing::PrintToString(plain);
        for (size_t i = 0; i <= expected.size(); ++i) {  // and no line beyond them
            const ZqCsvLine& line = csv[static_cast<int>(i)];
            Cells cells;
            for (int c = 0; c < line.Size(); ++c) cells.push_back(line[c].Str());
            ASSERT_EQ(cells, i < expected.size() ? expected[i] : Cells{}) << testing::PrintToString(plain);
        }
        // Streaming the same text hands over the same lines, or none at all when the text fails.
        std::vector<Cells> loaded;
        for (int i = 0; expectedOk && i < csv.GetLineCount(); ++i) {
            loaded.emplace_back();
            for (int c = 0; c < csv[i].Size(); ++c) loaded.back().push_back(csv[i][c].Str());
        }
        std::vector<Cells> streamed;
        ZqCsv stream;
        text = testenv::Scrambled(plain);
        ASSERT_EQ(stream.StreamFile("", &text,
                                    [&](const ZqCsvLine& line) {
                                        streamed.emplace_back();
                                        for (int c = 0; c < line.Size(); ++c)
                                            streamed.back().push_back(line[c].Str());
                                    }),
                  expectedOk)
            << testing::PrintToString(plain);
        ASSERT_EQ(streamed, loaded) << testing::PrintToString(plain);
        std::vector<Cells> keptLines;
        ASSERT_EQ(StreamKept(plain, keptLines), expectedOk) << testing::PrintToString(plain);
        ASSERT_EQ(keptLines, loaded) << testing::PrintToString(plain);
        agreedLoads += expectedOk;
    }
    EXPECT_GT(agreedLoads, 100);  // the generator reaches texts that load, not only failures
}

// Long lines, so that cells, quotes, zero bytes, line ends and the text's end fall at every place of the
// reader's 64-byte scan blocks: kept, streamed or given as one line, they read what the worded rules say.
TEST(ZqCsv, LongLinesReadTheSameAcrossScanBlocks) {
    Lcg next(4242);
    auto letters = [&](std::string& out, uint32_t most) {
        for (uint32_t n = next() % most; n > 0; --n) out += static_cast<char>('a' + next() % 26);
    };
    int agreedLoads = 0;
    for (int round = 0; round < 3000; ++round) {
        // Cells of every kind up to about 400 bytes; now and then a stray quote that breaks its line.
        std::string plain;
        const size_t length = next() % 400;
        while (plain.size() < length) {
            switch (next() % 8) {
                case 0:
                    plain += '"';
                    letters(plain, 30);
                    plain += next() % 2 ? ",\"\"" : "";
                    letters(plain, 30);
                    plain += '"';
                    break;
                case 1:
                    letters(plain, 5);
                    plain += '\0';
                    letters(plain, 5);
                    break;
                default:
                    letters(plain, 20);
            }
            plain += next() % 6 ? ',' : '\n';
        }
        if (next() % 10 == 0) plain.insert(next() % (plain.size() + 1), 1, '"');
        SCOPED_TRACE(testing::PrintToString(plain));
        std::vector<Cells> expected;
        const bool expectedOk = ReferenceLines(plain, expected);
        ZqCsv csv;
        std::string text = testenv::Scrambled(plain);
        ASSERT_EQ(csv.LoadFile("", &text), expectedOk);
        std::vector<Cells> streamed;
        ZqCsv stream;
        text = testenv::Scrambled(plain);
        ASSERT_EQ(stream.StreamFile("", &text,
                                    [&](const ZqCsvLine& line) {
                                        streamed.emplace_back();
                                        for (int c = 0; c < line.Size(); ++c)
                                            streamed.back().push_back(line[c].Str());
                                    }),
                  expectedOk);
        std::vector<Cells> keptLines;
        ASSERT_EQ(StreamKept(plain, keptLines), expectedOk);
        ASSERT_EQ(keptLines, streamed);
        if (expectedOk) {
            std::vector<Cells> kept;
            for (int i = 0; i < csv.GetLineCount(); ++i) {
                kept.emplace_back();
                for (int c = 0; c < csv[i].Size(); ++c) kept.back().push_back(csv[i][c].Str());
            }
            ASSERT_EQ(kept, expected);
            ASSERT_EQ(streamed, expected);
            ++agreedLoads;
        } else {
            ASSERT_TRUE(streamed.empty());
        }
        // The whole text as one line: its line ends are plain bytes of the cells.
        Cells whole;
        const bool wholeOk = ReferenceLine(plain, whole);
        ZqCsv single;
        ASSERT_EQ(single.TransLineStrToCsvLine(plain), wholeOk);
        if (!wholeOk) continue;
        Cells cells;
        for (int c = 0; c < single[0].Size(); ++c) cells.push_back(single[0][c].Str());
        ASSERT_EQ(cells, whole);
    }
    EXPECT_GT(agreedLoads, 100);
}

// Carriage returns wherever they stand: before line ends, doubled, alone, inside or next to quoted cells, at
// the text's ends. A table's load reads the lines of the text without any of them, and they are in no cell.
TEST(ZqCsv, CarriageReturnsAreInNoCellWhereverTheyStand) {
    Lcg next(9090);
    auto letters = [&](std::string& out, uint32_t most) {
        for (uint32_t n = next() % most; n > 0; --n) out += "ab ,\""[next() % 5];
    };
    int returnsOnlyAtLineEnds = 0;  // texts that load and whose carriage returns all stand before a '\n'
    for (int round = 0; round < 4000; ++round) {
        // Lines of plain and quoted cells ended by "\r\n" or "\n" (the last one now and then by nothing).
        std::string plain;
        for (uint32_t lines = 1 + next() % 5; lines > 0; --lines) {
            for (uint32_t cells = 1 + next() % 4; cells > 0; --cells) {
                if (next() % 3) {
                    for (uint32_t n = next() % 4; n > 0; --n) plain += "abc"[next() % 3];
                } else {
                    std::string quoted;
                    letters(quoted, 6);
                    std::string doubled;
                    for (const char c : quoted) doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
                    plain += '"' + doubled + '"';
                }
                if (cells > 1) plain += ',';
            }
            if (lines > 1 || next() % 3) plain += next() % 4 ? "\r\n" : "\n";
        }
        // Now and then one more carriage return anywhere, or a stray quote.
        const uint32_t extra = next() % 6;
        if (extra == 0) plain.insert(next() % (plain.size() + 1), 1, '\r');
        if (extra == 1) plain.insert(next() % (plain.size() + 1), 1, '"');
        SCOPED_TRACE(testing::PrintToString(plain));
        std::string flat = plain;
        flat.erase(std::remove(flat.begin(), flat.end(), '\r'), flat.end());
        std::vector<Cells> expected;
        const bool expectedOk = ReferenceLines(flat, expected);
        std::vector<Cells> kept;
        ASSERT_EQ(StreamKept(plain, kept), expectedOk);
        if (!expectedOk) {
            ASSERT_TRUE(kept.empty());
            continue;
        }
        ASSERT_EQ(kept, expected);
        bool atLineEnds = plain.find('\r') != std::string::npos;
        for (size_t at = plain.find('\r'); at != std::string::npos; at = plain.find('\r', at + 1))
            atLineEnds = atLineEnds && at + 1 < plain.size() && plain[at + 1] == '\n';
        returnsOnlyAtLineEnds += atLineEnds;
    }
    EXPECT_GT(returnsOnlyAtLineEnds, 500);  // the generator reaches the texts whose returns all end lines
}

// A kept line of more cells than the cutter's store first holds, and lines of one cell a byte: every cell is
// read whole, in its place, while the store grows under the line being cut.
TEST(ZqCsv, KeptLinesOfManyCellsReadWhole) {
    std::string plain;
    Cells wide;
    for (int c = 0; c < 3000; ++c) {
        const std::string cell = c % 7 ? std::to_string(c) : c % 2 ? "" : "q,\"" + std::to_string(c);
        wide.push_back(cell);
        plain += (c ? "," : "") + (c % 7 ? cell : c % 2 ? "" : "\"q,\"\"" + std::to_string(c) + "\"");
    }
    plain += "\r\n" + std::string(1000, ',') + "\r\nlast";
    std::vector<Cells> kept;
    ASSERT_TRUE(StreamKept(plain, kept));
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], wide);
    EXPECT_EQ(kept[1], Cells(1001, ""));
    EXPECT_EQ(kept[2], Cells{"last"});
}

// Texts built from the characters that matter to the reader (and a few that do not), under a title row that
// reaches every loader path: whatever they hold, the load ends with an answer and every row stays in bounds.
TEST(CResTable, ArbitraryTextNeverBreaksTheReader) {
    const char alphabet[] = {',', '"', '"', '\n', '\r', '|',  ';',    'I',
                             'D', 'V', 'W', '7',  '-',  '\0', '\xff', ' '};
    Lcg next(12345);
    int loaded = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string plain = round % 2 ? "ID,V,W\n" : "";
        const size_t length = next() % 120;
        for (size_t i = 0; i < length; ++i) plain += alphabet[next() % sizeof alphabet];
        CellTable table;
        std::string text = testenv::Scrambled(plain);
        if (table.Load("fuzz.csv", &text)) {
            ++loaded;
            for (const auto& row : table.GetStrData()) {
                EXPECT_FALSE(row.first.empty());
                EXPECT_EQ(static_cast<const CellTable*>(row.second)->m_cells.size(), 3u);
            }
        }
    }
    EXPECT_GT(loaded, 0);  // the generator does reach the row loaders
}
