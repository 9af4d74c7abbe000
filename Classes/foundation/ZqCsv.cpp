#include "ZqCsv.h"

#include <algorithm>

#include "QvoFileUtil.h"

namespace {
constexpr char kQuote = '"';
constexpr char kComma = ',';

size_t CountQuotes(const char* begin, const char* end) {
    return static_cast<size_t>(std::count(begin, end, kQuote));
}

// Inside a quoted cell every pair of adjacent quotes stands for one quote.
void UndoubleQuotes(std::string& cell) {
    for (size_t pos = cell.find("\"\""); pos != std::string::npos; pos = cell.find("\"\"", pos + 1))
        cell.erase(pos, 1);
}
}  // namespace

int GetCharCountInStr(const char* text, char character) {
    if (!text) return 0;
    int count = 0;
    for (; *text; ++text)
        if (*text == character) ++count;
    return count;
}

void ZqCsv::Reset() {
    m_lines.clear();
    m_nLineCount = 0;
    m_nTitleLine = -1;
    m_mapTitle.clear();
}

bool ZqCsv::LoadFile(const std::string& fileName, std::string* text) {
    std::string fromFile;
    if (!text) {
        if (!QvoFileUtil::loadFile(fileName, fromFile)) return false;
        text = &fromFile;
    }
    QvoFileUtil::Decryption(*text);
    QvoFileUtil::EraseStr(*text, "\r");

    std::string all;
    all.swap(*text);  // the caller's text is consumed
    const char* p = all.data();
    const char* end = p + all.size();
    m_lines.reserve(m_lines.size() + static_cast<size_t>(std::count(p, end, '\n')) + 1);
    for (;;) {
        const char* nl = std::find(p, end, '\n');
        if (!ParseLine(p, nl)) return false;
        if (nl == end) break;
        p = nl + 1;
    }
    m_nLineCount = static_cast<int>(m_lines.size());
    return true;
}

bool ZqCsv::TransLineStrToCsvLine(const std::string& line) {
    return ParseLine(line.data(), line.data() + line.size());
}

bool ZqCsv::ParseLine(const char* begin, const char* end) {
    if (CountQuotes(begin, end) % 2 != 0) return false;

    ZqCsvLine line(this);
    line.Reserve(static_cast<size_t>(std::count(begin, end, kComma)) + 1);
    const char* piece = begin;
    for (;;) {
        const char* comma = std::find(piece, end, kComma);
        const size_t quotes = CountQuotes(piece, comma);
        if (quotes == 0) {
            line.Add(std::string(piece, comma));
        } else if (quotes % 2 == 0) {
            // A whole quoted cell in one piece: it must begin and end with its quotes.
            if (*piece != kQuote || *(comma - 1) != kQuote || comma - piece < 2) return false;
            std::string cell(piece + 1, comma - 1);
            UndoubleQuotes(cell);
            line.Add(std::move(cell));
        } else {
            // An opened quoted cell: the commas up to the piece that closes it belong to the cell.
            if (*piece != kQuote) return false;
            std::string cell(piece + 1, comma);
            bool closed = false;
            while (comma != end) {
                const char* next = comma + 1;
                comma = std::find(next, end, kComma);
                cell += kComma;
                if (CountQuotes(next, comma) % 2 == 0) {
                    cell.append(next, comma);
                    continue;
                }
                if (comma == next || *(comma - 1) != kQuote) return false;
                cell.append(next, comma - 1);
                closed = true;
                break;
            }
            if (!closed) return false;
            UndoubleQuotes(cell);
            line.Add(std::move(cell));
        }
        if (comma == end) break;
        piece = comma + 1;
    }
    m_lines.push_back(std::move(line));
    return true;
}

int ZqCsv::FindLineByStr(const std::string& text) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const ZqCsvLine& line = m_lines[i];
        for (int c = 0; c < line.Size(); ++c)
            if (line[c].Str() == text) return static_cast<int>(i);
    }
    return -1;
}

bool ZqCsv::SetTitleLine(int index) {
    if (index < 0) return false;
    m_nTitleLine = index;
    m_mapTitle.clear();
    const ZqCsvLine& line = (*this)[index];
    for (int c = 0; c < line.Size(); ++c)
        if (!line[c].Str().empty()) m_mapTitle[line[c].Str()] = c;  // the later of two equal names wins
    return true;
}

int ZqCsv::GetColumn(const std::string& name) const {
    const auto it = m_mapTitle.find(name);
    return it == m_mapTitle.end() ? 0 : it->second;
}

const ZqCsvLine& ZqCsv::operator[](int index) const {
    static const ZqCsvLine empty;
    if (index < 0 || static_cast<size_t>(index) >= m_lines.size()) return empty;
    return m_lines[static_cast<size_t>(index)];
}
