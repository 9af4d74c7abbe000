// One cell of a CSV line and its conversions. A cell is a view: the text it was made from must outlive it.
#pragma once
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
    int Int() const;              // leading decimal integer, clamped to the int range; 0 when there is none
    unsigned long Dword() const;  // the same through the long conversion
    double Double() const;        // leading floating-point number; 0 when there is none
    float Float() const;          // Double narrowed, clamped to the float range

private:
    std::string_view m_text;
};
