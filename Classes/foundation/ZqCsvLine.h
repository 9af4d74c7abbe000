// The cells of one CSV line, read by index or by the column name of the reader's title row.
#pragma once
#include <string>
#include <vector>

#include "ZqCsvValue.h"

class ZqCsv;

class ZqCsvLine {
public:
    explicit ZqCsvLine(const ZqCsv* owner = nullptr) : m_pCsv(owner) {}

    // The cell at the index; the shared empty value outside the line.
    const ZqCsvValue& operator[](int index) const;
    // The cell under the title; a name the title row lacks reads column 0; a short line reads empty.
    const ZqCsvValue& operator[](const std::string& name) const;

    int Size() const { return static_cast<int>(m_values.size()); }
    void Add(std::string cell) { m_values.emplace_back(std::move(cell)); }
    void Reserve(size_t cells) { m_values.reserve(cells); }

    static const ZqCsvValue& Empty();

private:
    std::vector<ZqCsvValue> m_values;
    const ZqCsv* m_pCsv;
};
