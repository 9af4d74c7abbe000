#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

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

// Texts built from the characters that matter to the reader (and a few that do not), under a title row that
// reaches every loader path: whatever they hold, the load ends with an answer and every row stays in bounds.
TEST(CResTable, ArbitraryTextNeverBreaksTheReader) {
    const char alphabet[] = {',', '"', '"', '\n', '\r', '|',  ';',    'I',
                             'D', 'V', 'W', '7',  '-',  '\0', '\xff', ' '};
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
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
