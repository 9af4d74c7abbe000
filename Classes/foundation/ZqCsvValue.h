// One cell of a CSV line and its conversions. A cell is a view: the text it was made from must outlive it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Watches what the rows read, for the data kit's checks of the sample tables: told of every column a row
// looks up by name and of every cell it reads as a number. None watches while the game runs.
class ZqCsvReadWatch {
public:
    virtual ~ZqCsvReadWatch() = default;
    virtual void OnColumn(std::string_view name, bool inTitleRow) = 0;
    virtual void OnNumber(std::string_view text, bool whole) = 0;  // whole: read as an integer

    static ZqCsvReadWatch* s_active;
};

// Lays a branch out with the expected path straight through: a row takes its reads' paths dozens of times.
inline bool CsvLikely(bool condition) {
#if defined(__GNUC__)
    return __builtin_expect(condition, true);
#else
    return condition;
#endif
}

class ZqCsvValue {
public:
    ZqCsvValue() = default;
    explicit ZqCsvValue(std::string_view text) : m_text(text) {}

    std::string Str() const { return std::string(m_text); }
    std::string_view View() const { return m_text; }
    // Leading decimal integer, clamped to the int range; 0 when there is none. A cell of one to eight plain
    // digits, the common one, is converted here a word at a time; any other goes the whole way.
    int Int() const {
        const size_t n = m_text.size();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if (CsvLikely(n - 1 < 8 && !ZqCsvReadWatch::s_active)) {
            // The digits as one word, the first in the lowest byte, read without passing the cell's end.
            const char* const p = m_text.data();
            uint64_t w;
            if (n >= 4) {
                w = Word32(p) | uint64_t{Word32(p + n - 4)} << (8 * (n - 4));
            } else {
                w = static_cast<unsigned char>(p[0]);
                if (n > 1) w |= uint64_t{static_cast<unsigned char>(p[1])} << 8;
                if (n > 2) w |= uint64_t{static_cast<unsigned char>(p[2])} << 16;
            }
            // Each byte less '0', shifted up so the last digit is the highest byte: the bytes below read as
            // leading zeros, and whatever a borrow left above the cell is shifted out. A byte that is no
            // digit is then above 9 (or wrapped past 0x7f): adding 0x76 or the byte itself sets its top bit.
            uint64_t d = (w - kZeros) << (8 * (8 - n));
            if (!CsvLikely(((d | (d + 0x7676767676767676ull)) & 0x8080808080808080ull) == 0))
                return WholeInt();
            // Pairs, then fours, then all eight digits, each lane the one above times its weight plus the one
            // below; no lane carries into the next.
            d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFull;
            d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFull;
            d = (d * 10000 + (d >> 32)) & 0xFFFFFFFFull;
            return static_cast<int>(d);
        }
#endif
        return WholeInt();
    }
    unsigned long Dword() const;  // the same through the long conversion
    double Double() const;        // leading floating-point number; 0 when there is none
    float Float() const;          // Double narrowed, clamped to the float range

private:
    static constexpr uint64_t kZeros = 0x3030303030303030ull;  // '0' in every byte
    static uint32_t Word32(const char* p) {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    int WholeInt() const;

    std::string_view m_text;
};
