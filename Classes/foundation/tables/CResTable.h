// The base of every data table and of every row: a table maps row keys to row objects of its own class.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CResTable;
class ZqCsvLine;

// The rows of a table in key order, each key once: iterated, counted and searched like a map of key to row.
class CResRows {
public:
    using value_type = std::pair<std::string, CResTable*>;
    using const_iterator = std::vector<value_type>::const_iterator;

    const_iterator begin() const { return m_rows.begin(); }
    const_iterator end() const { return m_rows.end(); }
    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    const_iterator find(std::string_view key) const;  // end() when absent
    size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }

private:
    friend class CResTable;
    const_iterator lower_bound(std::string_view key) const;

    std::vector<value_type> m_rows;
};

class CResTable {
public:
    using RowMap = CResRows;

    CResTable() = default;
    CResTable(const CResTable&) = delete;  // owns its rows
    CResTable& operator=(const CResTable&) = delete;
    virtual ~CResTable();

    // Rows made on the thread that runs a table's Load, while it runs, come from blocks that table owns and
    // frees whole when it goes: `delete` of such a row runs its destructor only. Every other object of these
    // classes (tables, rows built outside a load, on other threads) is an ordinary heap object. So a loader
    // hands every row it makes to AddRow or deletes it, and keeps none beyond its table's life.
    static void* operator new(size_t size);
    static void* operator new(size_t size, std::align_val_t align);
    static void operator delete(void* p, size_t size) noexcept;
    static void operator delete(void* p, std::align_val_t align) noexcept;

    // Adds one row built from the line under the key (called only for keys the table lacks).
    virtual void LoadLine(const ZqCsvLine& line, const std::string& key) = 0;

    // Stores the file name, parses the text (consumed; the named file when null) and adds a row for every
    // line after the first line holding an "ID" cell. False when the text does not parse or has no title row.
    // The table keeps the text: its rows' text fields view it.
    bool Load(const std::string& fileName, std::string* text);
    CResTable* Find(const std::string& key) const;
    const RowMap& GetStrData() const;
    const std::string& GetFileName() const;

protected:
    // Takes the row; it is freed (and false answered) when the key is already there.
    bool AddRow(const std::string& key, CResTable* row);
    // Between the two (they nest), rows taken are indexed by a hash of their keys and put in key order once,
    // at the last EndRows; GetStrData shows them from then on. Load adds its rows so.
    void BeginRows();
    void EndRows();

private:
    // Rows taken during a batch, not yet in key order, and an open-addressing index of them by key. A slot
    // holds the low half of the key's hash above the row's place in `rows` plus one (zero: free), so a probe
    // and a regrowth look at a key only when the hashes agree.
    struct Pending {
        std::vector<CResRows::value_type> rows;
        std::vector<uint64_t> slots;
        int depth = 0;
        const std::string* checked = nullptr;  // the key Load found absent, until its row is taken
        uint64_t checkedHash = 0;
        size_t checkedSlot = 0;  // the free slot its search ended on, in an index of `checkedSlots` slots
        size_t checkedSlots = 0;
        // While the keys come in order (by length, then bytes, as ids counted up do), each new key is only
        // compared with the last and no index is kept; the first key out of order builds it.
        bool ordered = true;
        size_t expected = 0;  // the rows the batch was told to expect, which the index is sized for
    };
    // The blocks the rows of loads come from, taken in order and freed together.
    class Arena {
    public:
        Arena() = default;
        Arena(const Arena&) = delete;
        Arena& operator=(const Arena&) = delete;
        ~Arena();
        void* Take(size_t bytes);
        void Expect(size_t objects) { m_nExpected = objects; }  // how many objects are to come, about

    private:
        std::vector<std::pair<void*, size_t>> m_blocks;  // where each begins, and its bytes
        char* m_pAt = nullptr;
        char* m_pEnd = nullptr;
        size_t m_nExpected = 0;
    };
    // What a table keeps besides its own fields. A row never loads or holds rows, so it carries only the
    // empty pointer: the many row objects of a table stay small.
    struct Store {
        Arena arena;  // declared first: freed after everything else the store holds
        RowMap rows;
        std::vector<CResTable*> added;  // the rows in the order they were added, which is how they are freed
        std::string fileName;
        std::deque<std::string> texts;  // every text loaded, which the rows' text fields view
        Pending pending;
    };
    Store& OwnStore();
    // The row under the key, or null; `freeAt` (when given) gets the free slot the search ended on.
    static CResTable* FindPending(const Pending& pending, std::string_view key, uint64_t hash,
                                  size_t* freeAt = nullptr);
    // Indexes pending.rows[index]; `checked`: its key is the one Load found absent, so the search may go on
    // from the free slot that search ended on.
    static void IndexPending(Pending& pending, uint32_t index, uint64_t hash, bool checked);
    // Room for `more` rows beyond those pending, so that neither the rows nor the index regrow meanwhile.
    void ReserveRows(size_t more);
    // Leaves the ordered way of a batch: every pending row goes into a new index.
    static void IndexAll(Pending& pending);
    // Whether the batch's keys are still in order and the key comes after every pending one.
    static bool ComesLast(const Pending& pending, std::string_view key);
    bool HasKey(std::string_view key, uint64_t hash, size_t* freeAt = nullptr) const;
    // The arena of the table whose Load runs on this thread, or null.
    static Arena*& LoadArena();

    std::unique_ptr<Store> m_pStore;
};

// Typed lookup for a table whose rows are of class T.
template <class T>
const T* FindRow(const CResTable& table, const std::string& key) {
    return static_cast<const T*>(table.Find(key));
}
