// The cells of one CSV line, read by index or by the column name of the reader's title row. The cells live
// in the reader; a line is valid as long as its reader.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "TableText.h"
#include "ZqCsvValue.h"

class ZqCsv;

// The column names a reader was asked for, in the order rows ask for them, with their columns. Rows read
// their columns by name in the same order line after line, so the name asked is most often the next one.
class ZqCsvHints {
public:
    // A name's length, its first eight bytes and its last eight (zero after a shorter name; the two overlap
    // for a name of nine to fifteen bytes) beside its column: a name of at most sixteen bytes is told apart
    // by these numbers alone, without reaching for its bytes.
    struct Hint {
        uint64_t head;
        uint64_t tail;
        uint32_t size;  // kEnd: the mark after the last hint, which no name matches
        int column;
    };
    static constexpr uint32_t kEnd = UINT32_MAX;

    ZqCsvHints() { Clear(); }
    ZqCsvHints(const ZqCsvHints&) = delete;  // the cursor points into the list
    ZqCsvHints& operator=(const ZqCsvHints&) = delete;

    void Clear() {
        m_list.assign(1, Hint{0, 0, kEnd, 0});
        m_names.clear();
        SetNext(0);
    }
    // The next line is read from the first hint on, in the order the one before was.
    void Rewind() { SetNext(0); }
    size_t Size() const { return m_names.size(); }
    size_t NextIndex() const { return static_cast<size_t>(m_pNext - m_list.data()); }
    const Hint& At(size_t index) const { return m_list[index]; }
    const std::string& NameAt(size_t index) const { return m_names[index]; }
    // While a read watch is active the next hint is the end mark, so every name is looked up where the watch
    // is told of it.
    void SetNext(size_t index) {
        m_pNext = ZqCsvReadWatch::s_active ? &m_list.back() : m_list.data() + index;
    }
    // Adds a name after the last; the next hint is then the one after it.
    void Add(std::string_view name, uint64_t head, uint64_t tail, int column) {
        m_list.back() = Hint{head, tail, static_cast<uint32_t>(name.size()), column};
        m_list.push_back(Hint{0, 0, kEnd, 0});
        m_names.emplace_back(name);
        SetNext(m_names.size());
    }

private:
    friend class ZqCsvLine;
    std::vector<Hint> m_list;          // the hints, then the end mark
    std::vector<std::string> m_names;  // the whole names, in the order of the list
    const Hint* m_pNext = nullptr;     // the hint the next name asked is expected at
};

class ZqCsvLine {
public:
    ZqCsvLine() = default;
    ZqCsvLine(const ZqCsv* owner, ZqCsvHints* hints, uint32_t count)
        : m_pCsv(owner), m_pHints(hints), m_nCount(count) {}

    // The cell at the index; the shared empty value outside the line.
    const ZqCsvValue& operator[](int index) const {
        return static_cast<uint32_t>(index) < m_nCount ? m_pValues[index] : Empty();  // negative: beyond
    }
    // The cell under the title; a name the title row lacks reads column 0; a short line reads empty. The
    // name at the next hint is found here, any other by the reader (which parks the hints at their end mark
    // while a read watch is active, so the watch is told of every name).
#if defined(__GNUC__)
    __attribute__((always_inline))  // a row reads dozens of columns; the call would cost more than the path
#endif
    const ZqCsvValue&
    operator[](std::string_view name) const {
        if (CsvLikely(m_pHints != nullptr)) {
            const ZqCsvHints::Hint* const hint = m_pHints->m_pNext;
            const size_t n = name.size();
            // For a literal name the length and both words fold to constants. The end mark never matches.
            if (CsvLikely(
                    hint->size == n && hint->head == Head(name) &&
                    (n <= 8 || (hint->tail == Tail(name) &&
                                (n <= 16 || SameText(m_pHints->m_names[m_pHints->NextIndex()], name)))))) {
                m_pHints->m_pNext = hint + 1;
                return (*this)[hint->column];
            }
        }
        return ByName(name);
    }

    int Size() const {
        return static_cast<int>(m_nCount);
    }

    // The cell under the title as a row's text field takes it: a view when the reader's texts are kept by
    // the table being loaded, a copy otherwise.
#if defined(__GNUC__)
    __attribute__((always_inline))
#endif
    TableCell
    Text(std::string_view name) const {
        return TableCell((*this)[name].View(), m_bKept);
    }

    static const ZqCsvValue& Empty();

    // Equality of two short texts (column names) without a library call: whole words, the last overlapping.
#if defined(__GNUC__)
    __attribute__((always_inline))
#endif
    static bool
    SameText(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        const char* x = a.data();
        const char* y = b.data();
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                if (Word<uint64_t>(x + i) != Word<uint64_t>(y + i)) return false;
            return Word<uint64_t>(x + n - 8) == Word<uint64_t>(y + n - 8);
        }
        if (n >= 4)
            return Word<uint32_t>(x) == Word<uint32_t>(y) &&
                   Word<uint32_t>(x + n - 4) == Word<uint32_t>(y + n - 4);
        for (size_t i = 0; i < n; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }

    // The first eight bytes of a text (zero after a shorter one) as a little-endian word, as a name's hint
    // holds them.
#if defined(__GNUC__)
    __attribute__((always_inline))
#endif
    static uint64_t
    Head(std::string_view name) {
        // From whole words, so that for a literal name this folds to one constant (a copy of fewer than eight
        // bytes would be built in memory and read back whole, which stalls). Two words that overlap agree on
        // the bytes they share, so their union holds each byte once, in its place.
        const char* const p = name.data();
        const size_t n = name.size();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if (n >= 8) return Word<uint64_t>(p);
        if (n >= 4) return Word<uint32_t>(p) | uint64_t{Word<uint32_t>(p + n - 4)} << (8 * (n - 4));
#endif
        uint64_t head = 0;
        for (size_t i = 0; i < n && i < 8; ++i) head |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
        return head;
    }

private:
    friend class ZqCsv;
    template <class T>
    static T Word(const char* p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // The last eight bytes of a name longer than eight (zero for a shorter one), as a hint holds them.
#if defined(__GNUC__)
    __attribute__((always_inline))
#endif
    static uint64_t
    Tail(std::string_view name) {
        return name.size() > 8 ? Word<uint64_t>(name.data() + name.size() - 8) : 0;
    }
    const ZqCsvValue& ByName(std::string_view name) const;

    const ZqCsv* m_pCsv = nullptr;
    ZqCsvHints* m_pHints = nullptr;         // the reader's
    const ZqCsvValue* m_pValues = nullptr;  // the line's first cell in the reader's cell store
    uint32_t m_nCount = 0;
    bool m_bKept = false;  // the cells end in a zero byte, in texts kept by whoever streams the line
};
