// The rows of a table: their key order for any bytes, the index while rows are added, and where their memory
// comes from (a load's own blocks, or the heap).
#include <gtest/gtest.h>

#include <algorithm>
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
