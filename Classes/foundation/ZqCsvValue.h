// One cell of a CSV line and its conversions. A cell is a view: the text it was made from must outlive it.
#pragma once
#include <string>
#include <string_view>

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
