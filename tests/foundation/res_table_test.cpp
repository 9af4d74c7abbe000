// The rows of a table: their key order for any bytes, the index while rows are added, and where their memory
// comes from (a load's own blocks, or the heap).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ZqCsv.h"
#include "foundation/tables/CResTable.h"
#include "support/TestEnv.h"

namespace {
uint32_t Next(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
}

// Every row holds the table's token, so the token's count tells how many rows are alive. A row reads "V";
// the table can be told to add a second row under "s" + key before each row of a load, and to load another
// table of its kind (from `inner`) while it takes its first line.
class TokenTable : public CResTable {
public:
    explicit TokenTable(std::shared_ptr<int> token = std::make_shared<int>()) : m_token(std::move(token)) {}

    void LoadLine(const ZqCsvLine& line, const std::string& key) override {
        if (!m_inner.empty()) {
            TokenTable inner(m_token);
            std::string text = std::move(m_inner);
            m_inner.clear();
            m_innerRows = inner.LoadText(text) ? inner.GetStrData().size() : 0;
        }
        if (!m_lastKey.empty() && V(m_lastKey) != "<none>") ++m_lastFound;  // the row before, mid-load
        m_lastKey = key;
        if (m_shadows) AddRow("s" + key, Make("shadow"));
        AddRow(key, Make(line["V"].Str()));
        if (m_twice) AddRow(key, Make("again"));  // refused: the key is there
    }
    bool Add(const std::string& key, const std::string& v) { return AddRow(key, Make(v)); }
    void Begin() { BeginRows(); }
    void End() { EndRows(); }
    bool LoadText(const std::string& plain) {
        std::string text = testenv::Scrambled(plain);
        return Load("T.csv", &text);
    }
    std::string V(const std::string& key) const {
        const auto* row = FindRow<TokenTable>(*this, key);
        return row ? row->m_v : "<none>";
    }

    std::shared_ptr<int> m_token;
    std::string m_v;
    bool m_shadows = false;
    bool m_twice = false;
    std::string m_inner;
    size_t m_innerRows = 0;
    std::string m_lastKey;
    size_t m_lastFound = 0;

private:
    TokenTable* Make(const std::string& v) {
        auto* row = new TokenTable(m_token);
        row->m_v = v;
        return row;
    }
};

// The key order is the bytes' order, unsigned, a shorter key first where one begins the other: for keys
// that differ only past their eighth byte, in zero bytes, in bytes of 0x80 and above, of every length.
TEST(CResTable, KeyOrderIsByteOrderForAnyKeys) {
    const std::string stems[] = {"",         "a",        "row",     "row1", std::string("ab\0", 3),
                                 "general_", "\x80\xff", "zzzzzzzz"};
    const char tails[] = {'\0', '0', '1', '9', 'A', 'a', '\x7f', '\x80', '\xe4', '\xff'};
    uint32_t seed = 11;
    std::vector<std::string> keys;
    for (int i = 0; i < 4000; ++i) {
        std::string key = stems[Next(seed) % 8];
        const size_t length = Next(seed) % 21;
        while (key.size() < length) key += tails[Next(seed) % 10];
        keys.push_back(key.substr(0, length));
    }
    for (const bool ordered : {false, true}) {
        SCOPED_TRACE(ordered ? "added in order" : "added in any order");
        std::vector<std::string> added = keys;
        if (ordered) std::sort(added.begin(), added.end());
        TokenTable table;
        table.Begin();
        for (const std::string& key : added) table.Add(key, key);
        table.End();
        const std::set<std::string> expected(keys.begin(), keys.end());
        ASSERT_EQ(table.GetStrData().size(), expected.size());
        auto want = expected.begin();
        for (const auto& row : table.GetStrData()) {
            ASSERT_EQ(row.first, *want);
            ++want;
        }
    }
}

// A load whose lines add two rows each, one under a key of their own making first (more rows than the load
// made room for, so the index regrows under it): every row is found under its own key, and a later line
// under a key a row took already is dropped.
TEST(CResTable, RowsAddedWhileLinesLoadAreAllFound) {
    std::string text = "ID,V\n";
    for (int i = 0; i < 3000; ++i) text += "k" + std::to_string(i) + ",v" + std::to_string(i) + "\n";
    text += "sk7,late\nk7,again\n";
    TokenTable table;
    table.m_shadows = true;
    testenv::LogCapture log;
    ASSERT_TRUE(table.LoadText(text));
    ASSERT_EQ(table.GetStrData().size(), 6000u);
    for (int i = 0; i < 3000; ++i) {
        const std::string key = "k" + std::to_string(i);
        ASSERT_EQ(table.V(key), "v" + std::to_string(i)) << key;
        ASSERT_EQ(table.V("s" + key), "shadow") << key;
    }
    int dropped = 0;
    for (const std::string& line : log.lines()) dropped += line.find("duplicate ID") != std::string::npos;
    EXPECT_EQ(dropped, 2);
}

// Keys that count up (the shorter first, as ids do) and then stop doing so: whatever comes, a load keeps the
// first row of every key, drops each later one with the message, finds the rows it took while it loads, and
// a second load into the table drops the keys of the first.
TEST(CResTable, KeysThatCountUpAndThenDoNotKeepTheirFirstRows) {
    // Keys of short, word-sized and longer lengths alike.
    const auto counting = [](int from, int to, const std::string& stem = "row") {
        std::vector<std::string> keys;
        for (int i = from; i <= to; ++i) keys.push_back(stem + std::to_string(i));
        return keys;
    };
    const auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> loads;  // the keys of each load, in the order of their lines
    };
    const Case cases[] = {
        {"in order throughout", {counting(1, 300), counting(1, 300, ""), counting(1, 300, "general_row_")}},
        {"the last key again", {joined(counting(1, 300), {"row300"})}},
        {"an earlier key again, then on in order",
         {joined(joined(counting(1, 200, "general_row_"), {"general_row_57"}),
                 counting(201, 300, "general_row_")),
          joined(joined(counting(1, 200, "id"), {"id157"}), counting(201, 300, "id"))}},
        {"a key out of order, then repeats of every kind",
         {joined(joined(counting(1, 200), {"x", "row150", "x"}),
                 joined(counting(201, 300), {"row250", "row1"}))}},
        {"keys of more lengths than are merged",
         {joined(counting(1, 50),
                 [] {
                     std::vector<std::string> keys;
                     for (size_t n = 7; n <= 40; ++n)
                         keys.push_back(std::string(n, static_cast<char>('z' - n % 26)));
                     return keys;
                 }())}},
        {"a second load over the first", {counting(1, 100), counting(50, 150)}},
        {"a second load out of order", {counting(1, 100, ""), joined({"99", "7"}, counting(101, 120, ""))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TokenTable table;
        testenv::LogCapture log;
        std::map<std::string, std::string> expected;  // each key's first value
        size_t repeats = 0;
        size_t lines = 0;
        for (size_t load = 0; load < c.loads.size(); ++load) {
            std::string text = "ID,V\n";
            for (const std::string& key : c.loads[load]) {
                const std::string v = std::to_string(load) + ":" + std::to_string(lines++);
                text += key + "," + v + "\n";
                repeats += !expected.emplace(key, v).second;
            }
            ASSERT_TRUE(table.LoadText(text));
        }
        ASSERT_EQ(table.GetStrData().size(), expected.size());
        auto want = expected.begin();
        for (const auto& row : table.GetStrData()) {
            ASSERT_EQ(row.first, want->first);
            ASSERT_EQ(static_cast<const TokenTable*>(row.second)->m_v, want->second) << row.first;
            ++want;
        }
        size_t dropped = 0;
        for (const std::string& line : log.lines()) dropped += line.find("duplicate ID") != std::string::npos;
        EXPECT_EQ(dropped, repeats);
        EXPECT_EQ(table.m_lastFound, lines - repeats - 1);  // each row taken was found by the line after it
    }
}

// Rows of a load, a refused row, rows added by hand before and after: each destroyed once, and the table's
// rows outlive a table loaded while one of its lines was taken.
TEST(CResTable, EveryRowIsDestroyedOnceWhereverItsMemoryCameFrom) {
    auto token = std::make_shared<int>();
    {
        auto table = std::make_unique<TokenTable>(token);
        EXPECT_TRUE(table->Add("hand0", "h"));
        table->m_twice = true;
        table->m_inner = "ID,V\ni1,x\ni2,y\n";
        ASSERT_TRUE(table->LoadText("ID,V\na,1\nb,2\nc,3\n"));
        EXPECT_EQ(table->m_innerRows, 2u);
        EXPECT_EQ(token.use_count(), 2 + 4);  // the test, the table and its four rows: the refused are gone
        EXPECT_TRUE(table->Add("hand1", "h"));
        EXPECT_FALSE(table->Add("a", "refused"));
        EXPECT_EQ(token.use_count(), 2 + 5);
        EXPECT_EQ(table->V("b"), "2");
        EXPECT_EQ(table->V("hand1"), "h");

        // A row made outside any load lives on its own, and frees as a heap object.
        std::unique_ptr<CResTable> loose(new TokenTable(token));
        EXPECT_EQ(token.use_count(), 2 + 6);
    }
    EXPECT_EQ(token.use_count(), 1);
}

// Tables loading on two threads at once, while a third thread makes rows of its own: every table's rows
// hold their values, and the hand-made rows outlive the loaded tables.
TEST(CResTable, LoadsOnTwoThreadsEachKeepTheirOwnRows) {
    auto token = std::make_shared<int>();
    auto load = [token](const std::string& prefix, bool& ok) {
        ok = true;
        for (int round = 0; round < 20 && ok; ++round) {
            std::string text = "ID,V\n";
            for (int i = 0; i < 300; ++i) text += prefix + std::to_string(i) + "," + prefix + "\n";
            TokenTable table(token);
            ok =
                table.LoadText(text) && table.GetStrData().size() == 300 && table.V(prefix + "299") == prefix;
        }
    };
    TokenTable hand(token);
    bool okA = false;
    bool okB = false;
    std::thread a(load, "a", std::ref(okA));
    std::thread b(load, "b", std::ref(okB));
    std::thread c([&hand] {
        for (int i = 0; i < 3000; ++i) hand.Add("h" + std::to_string(i), "hand");
    });
    a.join();
    b.join();
    c.join();
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
    ASSERT_EQ(hand.GetStrData().size(), 3000u);
    for (const auto& row : hand.GetStrData())
        ASSERT_EQ(static_cast<const TokenTable*>(row.second)->m_v, "hand");
}

}  // namespace
