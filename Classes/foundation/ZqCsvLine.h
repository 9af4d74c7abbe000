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
struct ZqCsvHints {
    // A name's length and first eight bytes (zero after a shorter name) beside its column: most names are
    // told apart by these two numbers, without reaching for the name's bytes.
    struct Hint {
        uint64_t head;
        uint32_t size;
        int column;
    };
    std::vector<Hint> list;
    std::vector<std::string> names;  // the whole names, in the order of `list`
    size_t next = 0;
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
    // name at the next hint is found here, any other (and every name while a read watch is active) by the
    // reader.
#if defined(__GNUC__)
    __attribute__((always_inline))  // a row reads dozens of columns; the call would cost more than the path
#endif
    const ZqCsvValue&
    operator[](std::string_view name) const {
        if (!ZqCsvReadWatch::s_active && m_pHints) {
            // Pointers, not sizes: the common path then needs no division by the hint's size.
            const size_t next = m_pHints->next;
            const ZqCsvHints::Hint* const hint = m_pHints->list.data() + next;
            if (hint < m_pHints->list.data() + m_pHints->list.size() && hint->size == name.size() &&
                hint->head == Head(name) && (name.size() <= 8 || SameText(m_pHints->names[next], name))) {
                m_pHints->next = next + 1;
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

private:
    friend class ZqCsv;
    template <class T>
    static T Word(const char* p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // The first eight bytes of a name (zero after a shorter name), as a hint holds them.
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
    const ZqCsvValue& ByName(std::string_view name) const;

    const ZqCsv* m_pCsv = nullptr;
    ZqCsvHints* m_pHints = nullptr;         // the reader's
    const ZqCsvValue* m_pValues = nullptr;  // the line's first cell in the reader's cell store
    uint32_t m_nCount = 0;
    bool m_bKept = false;  // the cells end in a zero byte, in texts kept by whoever streams the line
};
