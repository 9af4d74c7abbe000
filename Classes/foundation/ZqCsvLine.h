// The cells of one CSV line, read by index or by the column name of the reader's title row. The cells live
// in the reader; a line is valid as long as its reader.
#pragma once
#include <cstdint>
#include <string_view>

#include "ZqCsvValue.h"

class ZqCsv;

class ZqCsvLine {
public:
    ZqCsvLine() = default;
    ZqCsvLine(const ZqCsv* owner, uint32_t count) : m_pCsv(owner), m_nCount(count) {}

    // The cell at the index; the shared empty value outside the line.
    const ZqCsvValue& operator[](int index) const {
        return index >= 0 && static_cast<uint32_t>(index) < m_nCount ? m_pValues[index] : Empty();
    }
    // The cell under the title; a name the title row lacks reads column 0; a short line reads empty.
    const ZqCsvValue& operator[](std::string_view name) const;

    int Size() const { return static_cast<int>(m_nCount); }

    static const ZqCsvValue& Empty();

private:
    friend class ZqCsv;
    const ZqCsv* m_pCsv = nullptr;
    const ZqCsvValue* m_pValues = nullptr;  // the line's first cell in the reader's cell store
    uint32_t m_nCount = 0;
};
