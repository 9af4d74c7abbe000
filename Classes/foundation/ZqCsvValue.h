// One cell of a CSV line and its conversions.
#pragma once
#include <string>

class ZqCsvValue {
public:
    ZqCsvValue() = default;
    explicit ZqCsvValue(std::string text) : m_strValue(std::move(text)) {}

    const std::string& Str() const { return m_strValue; }
    int Int() const;              // leading decimal integer, clamped to the int range; 0 when there is none
    unsigned long Dword() const;  // the same through the long conversion
    double Double() const;        // leading floating-point number; 0 when there is none
    float Float() const;          // Double narrowed, clamped to the float range

private:
    std::string m_strValue;
};
