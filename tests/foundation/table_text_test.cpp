#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/TableText.h"
#include "foundation/ZqCsv.h"
#include "foundation/tables/CResTable.h"
#include "support/TestEnv.h"

namespace {
// Rows keep the cells under "V" and "W" as text fields.
class TextTable : public CResTable {
public:
    void LoadLine(const ZqCsvLine& line, const std::string& key) override {
        TextTable* row = new TextTable;
        row->m_strV = line.Text("V");
        row->m_strW = line.Text("W");
        AddRow(key, row);
    }
    // A row added outside a load, or between the batch calls when `batch`.
    bool Add(const std::string& key, const std::string& v) {
        TextTable* row = new TextTable;
        row->m_strV = v;
        return AddRow(key, row);
    }
    void Begin() { BeginRows(); }
    void End() { EndRows(); }
    bool LoadText(const std::string& plain) {
        std::string text = testenv::Scrambled(plain);
        return Load("T.csv", &text);
    }
    const TextTable* Row(const std::string& key) const { return FindRow<TextTable>(*this, key); }

    TableText m_strV;
    TableText m_strW;
};

void ExpectTerminated(const TableText& text) {
    EXPECT_EQ(text.c_str()[text.size()], '\0') << text.view();
}

// What a field holds must outlive what it was made from (the sanitizer build sees any read of freed text).
TEST(TableText, FieldsOutliveWhatTheyWereMadeFrom) {
    TableText fromString;
    TableText fromView;
    TableText fromTable;
    {
        std::string made = "made " + std::to_string(42);
        fromString = made;
        fromView = std::string_view(made).substr(0, 4);
        made.assign(100, 'x');  // the string's bytes change and move

        TextTable table;
        ASSERT_TRUE(table.LoadText("ID,V,W\n1,\"quoted, \"\"text\"\"\",last"));
        const TextTable* row = table.Row("1");
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->m_strV.Lasting());  // a view of the table's text
        fromTable = row->m_strV;
        EXPECT_TRUE(fromTable.Lasting());  // a copy of its own
        const TableText copied(row->m_strW);
        EXPECT_TRUE(copied.Lasting());
    }
    EXPECT_EQ(fromString, "made 42");
    EXPECT_EQ(fromView, "made");
    EXPECT_EQ(fromTable, "quoted, \"text\"");
    for (const TableText* text : {&fromString, &fromView, &fromTable}) ExpectTerminated(*text);

    TableText empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_STREQ(empty.c_str(), "");
    const char* none = nullptr;
    empty = none;
    EXPECT_STREQ(empty.c_str(), "");
}

// Every loaded cell is zero-terminated where it ends, wherever it stood in its line; an earlier load's
// rows keep their text when the table loads again.
TEST(TableText, LoadedCellsAreTerminatedAndKeptAcrossLoads) {
    TextTable table;
    ASSERT_TRUE(table.LoadText("ID,V,W\r\n1,a,\"b,c\"\r\n2,,\"\"\"\"\r\n3,\"x\"\"y\",z"));
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> first = {
        {"1", {"a", "b,c"}}, {"2", {"", "\""}}, {"3", {"x\"y", "z"}}};
    ASSERT_TRUE(table.LoadText("ID,W,V\n4,w4,v4\n1,dropped,dropped"));
    for (const auto& expect : first) {
        SCOPED_TRACE(expect.first);
        const TextTable* row = table.Row(expect.first);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_strV, expect.second.first);
        EXPECT_EQ(row->m_strW, expect.second.second);
        ExpectTerminated(row->m_strV);
        ExpectTerminated(row->m_strW);
        EXPECT_EQ(std::string(row->m_strW.c_str()), expect.second.second);
    }
    ASSERT_NE(table.Row("4"), nullptr);
    EXPECT_EQ(table.Row("4")->m_strV, "v4");
}

// A line of a reader that keeps its own texts gives copies: such a row may outlive the reader.
TEST(TableText, CellsOfAPlainReaderAreCopied) {
    TableText field;
    {
        ZqCsv csv;
        ASSERT_TRUE(csv.TransLineStrToCsvLine("alpha,beta"));
        ASSERT_TRUE(csv.TransLineStrToCsvLine("V"));
        csv.SetTitleLine(1);
        field = csv[0].Text("V");
        EXPECT_TRUE(field.Lasting());
    }
    EXPECT_EQ(field, "alpha");
    ExpectTerminated(field);
}

TEST(TableText, ReadsLikeAString) {
    const TableText text = std::string("Head.png");
    const std::string same = "Head.png";
    EXPECT_TRUE(text == "Head.png" && "Head.png" == text && text == same && same == text);
    EXPECT_TRUE(text == std::string_view("Head.png") && text != "Head" && same + "x" != text);
    EXPECT_TRUE(TableText("a") < TableText("b"));
    EXPECT_EQ(text + "!", "Head.png!");
    EXPECT_EQ("UI/" + text, "UI/Head.png");
    EXPECT_EQ(same + text, "Head.pngHead.png");
    EXPECT_EQ(text.find(".png"), 4u);
    EXPECT_EQ(text.substr(0, 4), "Head");
    EXPECT_EQ(text.size(), 8u);
    const std::string converted = text;
    EXPECT_EQ(converted, same);
    std::ostringstream out;
    out << text;
    EXPECT_EQ(out.str(), same);
    // Comparisons of other texts are untouched by the field's operators.
    EXPECT_TRUE(std::string_view("ID") == "ID");
}

// The rows in key order, each key once, the first kept: loads, batches and single adds against a map.
TEST(CResRows, KeyOrderAndFirstRowKeptAgreeWithAMap) {
    // Keys longer than the eight bytes ordered at once, sharing beginnings, with empty-prefix cousins.
    std::vector<std::string> keys;
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    const char* stems[] = {"row", "row1", "general_0000", "general_00001", "Z", "a", "\x7f", "\xe4"};
    for (int i = 0; i < 3000; ++i) {
        std::string key = stems[next() % 8];
        const unsigned digits = next() % 12;
        for (unsigned d = 0; d < digits; ++d) key += static_cast<char>('0' + next() % 3);
        keys.push_back(key);
    }
    TextTable table;
    std::map<std::string, std::string> expected;
    testenv::LogCapture log;
    std::vector<std::string> duplicates;  // in file order
    std::string text = "ID,V\n";
    for (size_t i = 0; i < 2000; ++i) {
        text += keys[i] + ",load" + std::to_string(i) + "\n";
        if (!expected.emplace(keys[i], "load" + std::to_string(i)).second) duplicates.push_back(keys[i]);
    }
    ASSERT_TRUE(table.LoadText(text));
    table.Begin();
    for (size_t i = 2000; i < 2500; ++i) {
        const bool added = table.Add(keys[i], "batch" + std::to_string(i));
        EXPECT_EQ(added, expected.emplace(keys[i], "batch" + std::to_string(i)).second);
        EXPECT_NE(table.Find(keys[i]), nullptr);  // found before the batch closes
    }
    table.End();
    for (size_t i = 2500; i < keys.size(); ++i) {
        const bool added = table.Add(keys[i], "single" + std::to_string(i));
        EXPECT_EQ(added, expected.emplace(keys[i], "single" + std::to_string(i)).second);
    }

    ASSERT_EQ(table.GetStrData().size(), expected.size());
    auto want = expected.begin();
    for (const auto& [key, row] : table.GetStrData()) {
        ASSERT_EQ(key, want->first);
        EXPECT_EQ(static_cast<const TextTable*>(row)->m_strV, want->second) << key;
        EXPECT_EQ(table.Find(key), row);
        ++want;
    }
    EXPECT_EQ(table.Find("absent"), nullptr);
    EXPECT_EQ(table.GetStrData().count("absent"), 0u);

    std::vector<std::string> logged;
    const std::string mark = "duplicate ID[";
    for (const std::string& line : log.lines()) {
        const size_t at = line.find(mark);
        if (at != std::string::npos)
            logged.push_back(line.substr(at + mark.size(), line.find(']', at) - at - mark.size()));
    }
    EXPECT_EQ(logged, duplicates);
}

}  // namespace
