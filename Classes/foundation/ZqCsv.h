// The CSV reader: a scrambled table text becomes lines of cells, with column names from a title row.
#pragma once
#include <unordered_map>
#include <string>
#include <vector>

#include "ZqCsvLine.h"

// Occurrences of a character in a zero-terminated text.
int GetCharCountInStr(const char* text, char character);

class ZqCsv {
public:
    ZqCsv() = default;
    ZqCsv(const ZqCsv&) = delete;  // lines point back at their reader
    ZqCsv& operator=(const ZqCsv&) = delete;

    // Parses the given text, which is consumed (unscrambled in place, then emptied); with a null text,
    // the named file is read whole first. The first bad line fails the load; the lines before it stay.
    bool LoadFile(const std::string& fileName, std::string* text);
    void Reset();

    int FindLineByStr(
        const std::string& text) const;            // first line holding a cell equal to text; -1 when none
    bool SetTitleLine(int index);                  // maps the line's non-empty cells to their columns
    int GetColumn(const std::string& name) const;  // column of a title; 0 when the title row lacks it

    // The line at the index; an empty line outside the reader.
    const ZqCsvLine& operator[](int index) const;
    int GetLineCount() const { return m_nLineCount; }
    int GetTitleLine() const { return m_nTitleLine; }

    // One line of text becomes a new line of the reader; false when it breaks the quoting rules.
    bool TransLineStrToCsvLine(const std::string& line);

private:
    bool ParseLine(const char* begin, const char* end);

    std::vector<ZqCsvLine> m_lines;
    int m_nLineCount = 0;
    int m_nTitleLine = -1;
    std::unordered_map<std::string, int> m_mapTitle;  // column name to column index
};
