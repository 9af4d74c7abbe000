// One cell of a CSV line and its conversions. A cell is a view: the text it was made from must outlive it.
#pragma once
#include <cstddef>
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

class ZqCsvValue {
public:
    ZqCsvValue() = default;
    explicit ZqCsvValue(std::string_view text) : m_text(text) {}

    std::string Str() const { return std::string(m_text); }
    std::string_view View() const { return m_text; }
    // Leading decimal integer, clamped to the int range; 0 when there is none. A cell of at most nine plain
    // digits, the common one, is summed here; any other goes the whole way.
    int Int() const {
        const size_t n = m_text.size();
        if (n - 1 < 9 && !ZqCsvReadWatch::s_active) {
            int sum = 0;
            for (const char c : m_text) {
                const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
                if (digit > 9) return WholeInt();
                sum = sum * 10 + static_cast<int>(digit);
            }
            return sum;
        }
        return WholeInt();
    }
    unsigned long Dword() const;  // the same through the long conversion
    double Double() const;        // leading floating-point number; 0 when there is none
    float Float() const;          // Double narrowed, clamped to the float range

private:
    int WholeInt() const;

    std::string_view m_text;
};
