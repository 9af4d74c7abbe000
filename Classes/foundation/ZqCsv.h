// The CSV reader: a scrambled table text becomes lines of cells, with column names from a title row.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ZqCsvLine.h"

// Occurrences of a character in a zero-terminated text.
int GetCharCountInStr(const char* text, char character);

// The reader keeps the texts it parsed; cells are views into them, so lines and cells stay valid until
// Reset or the reader goes. Lookups by name remember their answers: one reader serves one thread.
class ZqCsv {
public:
    ZqCsv() = default;
    ZqCsv(const ZqCsv&) = delete;  // lines point back at their reader
    ZqCsv& operator=(const ZqCsv&) = delete;

    // Parses the given text, which is consumed (unscrambled, then emptied); with a null text, the named file
    // is read whole first. The first bad line fails the load; the lines before it stay.
    bool LoadFile(const std::string& fileName, std::string* text);
    // Reads the same text as LoadFile, but hands each line to `each` as it is cut instead of keeping it: a
    // line is valid only during its call. The whole text is checked against the quoting rules first, so a
    // text that LoadFile would fail on streams no line (false).
    bool StreamFile(const std::string& fileName, std::string* text,
                    const std::function<void(const ZqCsvLine&)>& each);
    void Reset();
    // From now on the texts this reader parses are kept in `keeper` (null: by the reader itself), which must
    // outlive the reader's lines. The cells of the lines StreamFile then hands on are zero-terminated in
    // place, and `ZqCsvLine::Text` views them.
    void KeepTextsIn(std::deque<std::string>* keeper) { m_pKeeper = keeper; }
    // While StreamFile hands lines on: how many lines the text has (known before the first is handed on), so
    // whoever takes them can size its stores once.
    size_t StreamLineCount() const { return m_nStreamLines; }

    int FindLineByStr(std::string_view text) const;  // first line holding a cell equal to text; -1 when none
    bool SetTitleLine(int index);                    // maps the line's non-empty cells to their columns
    void SetTitle(const ZqCsvLine& line);            // the same for a line being streamed
    int GetColumn(std::string_view name) const;      // column of a title; 0 when the title row lacks it
    bool HasColumn(std::string_view name) const { return m_mapTitle.count(name) != 0; }

    // The line at the index; an empty line outside the reader.
    const ZqCsvLine& operator[](int index) const;
    int GetLineCount() const { return m_nLineCount; }
    int GetTitleLine() const { return m_nTitleLine; }

    // One line of text becomes a new line of the reader; false when it breaks the quoting rules.
    bool TransLineStrToCsvLine(const std::string& line);

private:
    // Parses one line starting at p, which is left at the line's end ('\n' ends a line only when splitLines);
    // the text is zero-terminated at end.
    bool ParseLine(char*& p, const char* end, bool splitLines);
    std::string& KeepText(std::string& text);  // takes the text's bytes into the reader
    // The named file (with a null text) or the text, kept and unscrambled (its carriage returns are left to
    // the caller); null when the file cannot be read.
    std::string* PrepareText(const std::string& fileName, std::string* text);
    void PointLinesAtCells();  // after the cell store grew

    const ZqCsvValue* m_pCellBase = nullptr;  // where the lines' cell pointers point into

    std::deque<std::string> m_texts;               // never moved once added: the cells view them
    std::deque<std::string>* m_pKeeper = nullptr;  // where the texts are kept instead, when set
    std::vector<ZqCsvValue> m_cells;               // the cells of every line, line after line
    std::vector<ZqCsvLine> m_lines;
    int m_nLineCount = 0;
    int m_nTitleLine = -1;
    size_t m_nStreamLines = 0;
    std::unordered_map<std::string_view, int> m_mapTitle;  // column name to column index

    // Each name asked for is resolved through the title map once; later lookups find it at the next hint.
    mutable ZqCsvHints m_hints;
};
