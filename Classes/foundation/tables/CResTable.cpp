#include "CResTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "foundation/ZqCsv.h"
#include "engine/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define ROWS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROWS_ASAN 1
#endif
#endif
#ifdef ROWS_ASAN
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace {
const char kKeyColumn[] = "ID";
constexpr size_t kFirstSlots = 64;
constexpr size_t kMostMergedRuns = 16;  // keys of more lengths than this are sorted instead

uint64_t Word(const char* p, size_t n) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    return w;
}

// A hash of a key, a word at a time (keys are short).
uint64_t KeyHash(std::string_view key) {
    const char* p = key.data();
    size_t n = key.size();
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; n -= 8, p += 8) {
        h = (h ^ Word(p, 8)) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    // The last bytes, then a full mix: the index takes the low bits, which must depend on every byte.
    h ^= Word(p, n);
    h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;
    h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

// The first eight bytes of a key as a number that orders as the bytes do (zero bytes after a short key).
uint64_t OrderPrefix(const std::string& key) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return __builtin_bswap64(ZqCsvLine::Head(key));
#else
    unsigned char bytes[8] = {};
    std::memcpy(bytes, key.data(), std::min<size_t>(key.size(), 8));
    uint64_t prefix = 0;
    for (const unsigned char b : bytes) prefix = prefix << 8 | b;
    return prefix;
#endif
}

// Whether key a comes before key b in the order a batch's keys usually come in: the shorter first, then by
// bytes (so "9" comes before "10").
bool Sooner(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return n < b.size();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Short keys of one length a word at a time, the bytes turned so the words order as the bytes do (two
    // words that overlap agree on what they share, so the later one decides only by the bytes after).
    const char* const x = a.data();
    const char* const y = b.data();
    if (n >= 4 && n <= 16) {
        const auto word = [n](const char* p, size_t at) {
            if (n < 8) return uint64_t{__builtin_bswap32(static_cast<uint32_t>(Word(p + at, 4)))};
            return __builtin_bswap64(Word(p + at, 8));
        };
        const size_t step = n < 8 ? 4 : 8;
        const uint64_t x0 = word(x, 0), y0 = word(y, 0);
        if (x0 != y0) return x0 < y0;
        return word(x, n - step) < word(y, n - step);
    }
#endif
    return a < b;
}

// A key's place in a batch, with its first bytes as OrderPrefix gives them.
struct Order {
    uint64_t prefix;
    uint32_t index;
};

// Puts the entries in the order of their prefixes, keeping the order of equal ones: a byte at a time from
// the last, skipping every byte all entries share. The entries are taken as four quarters side by side, each
// with counts of its own: entries next to each other often share a byte, and one count bumped again and
// again would make each step wait for the one before.
void SortByPrefix(std::vector<Order>& order) {
    const size_t n = order.size();
    if (n < 2) return;
    // The bytes that differ somewhere (ids often share their first bytes): only they are counted.
    uint64_t all = ~uint64_t{0}, any = 0;
    for (const Order& o : order) all &= o.prefix, any |= o.prefix;
    int varying[8];
    int passes = 0;
    for (int b = 0; b < 8; ++b)
        if ((all ^ any) >> (8 * b) & 0xff) varying[passes++] = b;
    constexpr size_t kParts = 4;
    const size_t part = (n + kParts - 1) / kParts;
    const auto byteOf = [](const Order& o, int b) { return static_cast<size_t>(o.prefix >> (8 * b) & 0xff); };
    std::vector<uint32_t> counts(kParts * 256);  // counts[k * 256 + v]: of byte value v in quarter k
    std::vector<Order> spare(n);
    for (int i = 0; i < passes; ++i) {
        const int b = varying[i];
        // Counted anew for each pass: its quarters hold what the pass before left there.
        std::fill(counts.begin(), counts.end(), 0);
        uint32_t* const count = counts.data();
        for (size_t j = 0; j < part; ++j)
            for (size_t k = 0; k < kParts && k * part + j < n; ++k)
                ++count[k * 256 + byteOf(order[k * part + j], b)];
        uint32_t start = 0;
        for (size_t v = 0; v < 256; ++v) {
            for (size_t k = 0; k < kParts; ++k) {
                const uint32_t c = count[k * 256 + v];
                count[k * 256 + v] = start;
                start += c;
            }
        }
        for (size_t j = 0; j < part; ++j) {
            for (size_t k = 0; k < kParts && k * part + j < n; ++k) {  // the last quarter may be shorter
                const Order& o = order[k * part + j];
                spare[count[k * 256 + byteOf(o, b)]++] = o;
            }
        }
        order.swap(spare);
    }
}

// The header before every object of a table class made by its operator new: where its memory came from.
// Its size keeps the object as aligned as the heap would.
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(uint64_t) ? alignof(std::max_align_t)
                                                                        : sizeof(uint64_t);
constexpr uint64_t kFromHeap = 0x68656170;
constexpr uint64_t kFromArena = 0x6172656e;
constexpr size_t kArenaBlock = 256 * 1024;
constexpr size_t kUnexpectedObjects = 16;
}  // namespace

void* CResTable::operator new(size_t size) {
    Arena* arena = LoadArena();
    char* at = static_cast<char*>(arena ? arena->Take(size + kHeader) : ::operator new(size + kHeader));
    const uint64_t from = arena ? kFromArena : kFromHeap;
    std::memcpy(at, &from, sizeof from);
    return at + kHeader;
}

void CResTable::operator delete(void* p, size_t size) noexcept {
    if (!p) return;
    char* at = static_cast<char*>(p) - kHeader;
    uint64_t from = 0;
    std::memcpy(&from, at, sizeof from);
    if (from == kFromHeap) {
        ::operator delete(at);
        return;
    }
    // An arena's memory goes with its table; till then a sanitized build still catches a use of the row.
    ASAN_POISON_MEMORY_REGION(at, size + kHeader);
}

// Over-aligned classes take no header and never come from an arena.
void* CResTable::operator new(size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}

void CResTable::operator delete(void* p, std::align_val_t align) noexcept {
    ::operator delete(p, align);
}

CResTable::Arena*& CResTable::LoadArena() {
    thread_local Arena* arena = nullptr;
    return arena;
}

CResTable::Arena::~Arena() {
    for (const auto& block : m_blocks) {
        ASAN_UNPOISON_MEMORY_REGION(block.first, block.second);
        ::operator delete(block.first);
    }
}

void* CResTable::Arena::Take(size_t bytes) {
    bytes = (bytes + kHeader - 1) / kHeader * kHeader;
    if (static_cast<size_t>(m_pEnd - m_pAt) < bytes) {
        // Room for the objects still expected (a few when none are), as many as a block holds: a small table
        // takes little.
        const size_t wanted = m_nExpected > 0 ? m_nExpected : kUnexpectedObjects;
        const size_t objects = std::min(wanted, std::max<size_t>(kArenaBlock / bytes, 1));
        const size_t size = bytes * objects;
        m_blocks.reserve(m_blocks.size() + 1);
        m_pAt = static_cast<char*>(::operator new(size));
        m_pEnd = m_pAt + size;
        m_blocks.emplace_back(m_pAt, size);
    }
    if (m_nExpected > 0) --m_nExpected;
    void* taken = m_pAt;
    m_pAt += bytes;
    return taken;
}

CResRows::const_iterator CResRows::lower_bound(std::string_view key) const {
    return std::lower_bound(m_rows.begin(), m_rows.end(), key,
                            [](const value_type& row, std::string_view k) { return row.first < k; });
}

CResRows::const_iterator CResRows::find(std::string_view key) const {
    const const_iterator at = lower_bound(key);
    return at != end() && at->first == key ? at : end();
}

CResTable::~CResTable() {
    if (!m_pStore) return;
    // Freed in the order they were made, so memory is walked forward and freed blocks join their neighbours,
    // instead of hopping through the key order.
    // Each row is fetched a few rows ahead of its delete, which reads it (many rows outgrow the caches).
    const std::vector<CResTable*>& added = m_pStore->added;
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < added.size(); ++i) {
#if defined(__GNUC__)
        if (i + kAhead < added.size()) __builtin_prefetch(added[i + kAhead]);
#endif
        delete added[i];
    }
}

CResTable::Store& CResTable::OwnStore() {
    if (!m_pStore) m_pStore = std::make_unique<Store>();
    return *m_pStore;
}

const CResTable::RowMap& CResTable::GetStrData() const {
    static const RowMap none;
    return m_pStore ? m_pStore->rows : none;
}

const std::string& CResTable::GetFileName() const {
    static const std::string none;
    return m_pStore ? m_pStore->fileName : none;
}

bool CResTable::Load(const std::string& fileName, std::string* text) {
    Store& store = OwnStore();
    store.fileName = fileName;
    // The lines are streamed: each row is built while its line's bytes are still at hand. A text that does
    // not parse streams nothing, so it adds no row, as before.
    ZqCsv csv;
    csv.KeepTextsIn(&store.texts);
    bool titled = false;
    int keyColumn = 0;
    // The rows made meanwhile come from this table's arena (the outer one's again after a nested load).
    struct ArenaScope {
        Arena* outer;
        explicit ArenaScope(Arena* arena) : outer(LoadArena()) { LoadArena() = arena; }
        ~ArenaScope() { LoadArena() = outer; }
    } arenaScope(&store.arena);
    BeginRows();
    const bool parsed = csv.StreamFile(fileName, text, [&](const ZqCsvLine& line) {
        if (!titled) {
            // The first line holding an "ID" cell is the title row.
            for (int c = 0; c < line.Size() && !titled; ++c) titled = line[c].View() == kKeyColumn;
            if (titled) {
                csv.SetTitle(line);
                keyColumn = csv.GetColumn(kKeyColumn);
                ReserveRows(csv.StreamLineCount());
                store.arena.Expect(csv.StreamLineCount());
            }
            return;
        }
        const std::string key = line[keyColumn].Str();
        if (key.empty()) return;
        Pending& pending = store.pending;
        // A key after every pending one can only repeat a row settled before the batch; any other is looked
        // up in the index (built now if the keys were in order so far).
        uint64_t hash = 0;
        size_t freeAt = 0;
        bool taken;
        if (ComesLast(pending, key)) {
            taken = store.rows.find(key) != store.rows.end();
        } else {
            if (pending.ordered) IndexAll(pending);
            hash = KeyHash(key);
            taken = HasKey(key, hash, &freeAt);
        }
        if (taken) {
            engine::log("--CResTable::Load: file[%s] duplicate ID[%s] dropped, the first row kept",
                        fileName.c_str(), key.c_str());
            return;
        }
        // The row LoadLine adds under this very key needs no second search.
        pending.checked = &key;
        pending.checkedHash = hash;
        pending.checkedSlot = freeAt;
        pending.checkedSlots = pending.slots.size();
        LoadLine(line, key);
        pending.checked = nullptr;
    });
    EndRows();
    return parsed && titled;
}

CResTable* CResTable::FindPending(const Pending& pending, std::string_view key, uint64_t hash,
                                  size_t* freeAt) {
    if (pending.ordered) {
        const auto at = std::lower_bound(
            pending.rows.begin(), pending.rows.end(), key,
            [](const CResRows::value_type& row, std::string_view k) { return Sooner(row.first, k); });
        return at != pending.rows.end() && at->first == key ? at->second : nullptr;
    }
    if (pending.slots.empty()) return nullptr;
    const size_t mask = pending.slots.size() - 1;
    const uint32_t fragment = static_cast<uint32_t>(hash);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint64_t slot = pending.slots[at];
        if (slot == 0) {
            if (freeAt) *freeAt = at;
            return nullptr;
        }
        if (static_cast<uint32_t>(slot >> 32) != fragment) continue;
        const CResRows::value_type& row = pending.rows[static_cast<uint32_t>(slot) - 1];
        if (row.first == key) return row.second;
    }
}

namespace {
// The index anew with `size` slots (a power of two), every row placed from its slot: the hash half there
// gives its place, as the index never outgrows it.
void RegrowSlots(std::vector<uint64_t>& slots, size_t size) {
    std::vector<uint64_t> old(size, 0);
    old.swap(slots);
    const size_t mask = slots.size() - 1;
    for (const uint64_t slot : old) {
        if (slot == 0) continue;
        size_t at = (slot >> 32) & mask;
        while (slots[at] != 0) at = (at + 1) & mask;
        slots[at] = slot;
    }
}
}  // namespace

void CResTable::IndexPending(Pending& pending, uint32_t index, uint64_t hash, bool checked) {
    std::vector<uint64_t>& slots = pending.slots;
    // Half full at most, so a probe ends soon.
    if ((static_cast<size_t>(index) + 1) * 2 > slots.size())
        RegrowSlots(slots, std::max(kFirstSlots, slots.size() * 2));
    const size_t mask = slots.size() - 1;
    // Every slot from the key's own to the one its search ended on was taken then and still is (rows are
    // never taken out), so unless the index regrew, the search goes on from there.
    size_t at = checked && pending.checkedSlots == slots.size() ? pending.checkedSlot : hash & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = (hash & 0xffffffffull) << 32 | (static_cast<uint64_t>(index) + 1);
}

namespace {
// The slots for an index of `rows` rows at most half full.
size_t SlotsFor(size_t rows) {
    size_t slots = kFirstSlots;
    while (slots < rows * 2) slots *= 2;
    return slots;
}
}  // namespace

void CResTable::ReserveRows(size_t more) {
    Store& store = OwnStore();
    Pending& pending = store.pending;
    const size_t rows = pending.rows.size() + more;
    pending.rows.reserve(rows);
    store.added.reserve(store.added.size() + more);
    pending.expected = std::max(pending.expected, rows);
    if (!pending.ordered && SlotsFor(rows) > pending.slots.size()) RegrowSlots(pending.slots, SlotsFor(rows));
}

bool CResTable::ComesLast(const Pending& pending, std::string_view key) {
    return pending.ordered && (pending.rows.empty() || Sooner(pending.rows.back().first, key));
}

void CResTable::IndexAll(Pending& pending) {
    pending.ordered = false;
    pending.slots.assign(SlotsFor(std::max(pending.expected, pending.rows.size() + 1)), 0);
    for (uint32_t i = 0; i < pending.rows.size(); ++i)
        IndexPending(pending, i, KeyHash(pending.rows[i].first), false);
}

bool CResTable::HasKey(std::string_view key, uint64_t hash, size_t* freeAt) const {
    if (!m_pStore) return false;
    return FindPending(m_pStore->pending, key, hash, freeAt) ||
           m_pStore->rows.find(key) != m_pStore->rows.end();
}

CResTable* CResTable::Find(const std::string& key) const {
    if (!m_pStore) return nullptr;
    // The pending rows only while a batch holds some: a loaded table's look-ups search the ordered rows
    // alone.
    const Pending& pending = m_pStore->pending;
    if (!pending.rows.empty())
        if (CResTable* row = FindPending(pending, key, pending.ordered ? 0 : KeyHash(key))) return row;
    const auto it = m_pStore->rows.find(key);
    return it == m_pStore->rows.end() ? nullptr : it->second;
}

bool CResTable::AddRow(const std::string& key, CResTable* row) {
    Store& store = OwnStore();
    Pending& pending = store.pending;
    bool checked = &key == pending.checked;
    pending.checked = nullptr;
    if (pending.depth > 0 && pending.ordered) {
        if (ComesLast(pending, key)) {
            // After every pending key: it can only repeat a row settled before the batch.
            if (!checked && store.rows.find(key) != store.rows.end()) {
                delete row;
                return false;
            }
            pending.rows.emplace_back(key, row);
            store.added.push_back(row);
            return true;
        }
        IndexAll(pending);
        checked = false;  // a search made before the index was there
    }
    const uint64_t hash = checked ? pending.checkedHash : KeyHash(key);
    if (!checked && HasKey(key, hash)) {
        delete row;
        return false;
    }
    if (pending.depth > 0) {
        pending.rows.emplace_back(key, row);
        IndexPending(pending, static_cast<uint32_t>(pending.rows.size() - 1), hash, checked);
    } else {
        std::vector<CResRows::value_type>& rows = store.rows.m_rows;
        rows.emplace(rows.begin() + (store.rows.lower_bound(key) - rows.cbegin()), key, row);
    }
    store.added.push_back(row);
    return true;
}

void CResTable::BeginRows() {
    ++OwnStore().pending.depth;
}

void CResTable::EndRows() {
    Store& store = OwnStore();
    Pending& pending = store.pending;
    if (--pending.depth > 0) return;
    pending.depth = 0;
    if (pending.rows.empty()) return;
    // The new rows in key order: by their first bytes as one number, the whole keys only on a tie.
    std::vector<Order> order(pending.rows.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = Order{OrderPrefix(pending.rows[i].first), i};
    const auto before = [&](const Order& a, const Order& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return pending.rows[a.index].first < pending.rows[b.index].first;
    };
    // Keys that came in order (the shorter first) are in byte order within each length: a few such runs are
    // merged, pairwise, rather than sorted.
    std::vector<size_t> runs;  // where each length's run begins, then the end
    if (pending.ordered) {
        for (size_t i = 0; i < order.size() && runs.size() <= kMostMergedRuns; ++i)
            if (i == 0 || pending.rows[i].first.size() != pending.rows[i - 1].first.size()) runs.push_back(i);
        runs.push_back(order.size());
    }
    if (runs.size() == 2) {
        // one run: already in order
    } else if (runs.size() > 2 && runs.size() <= kMostMergedRuns + 1) {
        std::vector<Order> spare(order.size());
        while (runs.size() > 2) {
            std::vector<size_t> joined;
            for (size_t r = 0; r + 1 < runs.size(); r += 2) {
                joined.push_back(runs[r]);
                const size_t mid = runs[r + 1];
                const size_t last = r + 2 < runs.size() ? runs[r + 2] : mid;
                std::merge(order.begin() + runs[r], order.begin() + mid, order.begin() + mid,
                           order.begin() + last, spare.begin() + runs[r], before);
            }
            joined.push_back(order.size());
            order.swap(spare);
            runs.swap(joined);
        }
    } else if (!std::is_sorted(order.begin(), order.end(), before)) {  // files often list their keys in order
        SortByPrefix(order);
        for (auto run = order.begin(); run != order.end();) {
            auto next = run + 1;
            while (next != order.end() && next->prefix == run->prefix) ++next;
            if (next - run > 1) std::sort(run, next, before);
            run = next;
        }
    }
    // Merged with the rows already there (no key is in both).
    std::vector<CResRows::value_type>& settled = store.rows.m_rows;
    std::vector<CResRows::value_type> merged;
    merged.reserve(settled.size() + order.size());
    auto old = settled.begin();
    for (const Order& o : order) {
        CResRows::value_type& row = pending.rows[o.index];
        while (old != settled.end() && old->first < row.first) merged.push_back(std::move(*old++));
        merged.push_back(std::move(row));
    }
    std::move(old, settled.end(), std::back_inserter(merged));
    settled.swap(merged);
    pending = Pending();
}
