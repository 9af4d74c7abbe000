#include "ZqCsv.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "QvoFileUtil.h"

namespace {
constexpr char kQuote = '"';
constexpr size_t kMaxHints = 256;           // a reader asked for more names looks the rest up directly
constexpr size_t kSampleBytes = 64 * 1024;  // a text longer than this has its cell store sized up front

// Which bytes the line scanner stops at: a comma, a quote, a zero byte (the text's terminator, or one inside
// it) and, when the text holds many lines, the line end. Every other byte is part of a cell.
struct Stops {
    bool stops[256] = {};
    explicit Stops(bool splitLines) {
        stops[static_cast<uint8_t>(',')] = true;
        stops[static_cast<uint8_t>(kQuote)] = true;
        stops[0] = true;
        if (splitLines) stops[static_cast<uint8_t>('\n')] = true;
    }
};
const Stops kWholeText(true);
const Stops kOneLine(false);

// Walks one text forward from stop to stop. The stops of 64 bytes are marked at once, one bit a byte, so a
// line's cells are found by taking the next bit rather than by testing each cell's bytes anew.
class Scanner {
public:
    // Scans from p; the text ends at end, where it is zero-terminated: no byte beyond that is read.
    Scanner(bool splitLines, char* p, const char* end)
        : m_stops(splitLines ? kWholeText : kOneLine), m_end(end) {
        Mark(p);
    }

    // Advances p to the next comma or line end (or to end), counting the quotes it passes.
    char* ScanPiece(char* p, size_t& quotes) {
        for (;;) {
            p = NextStop(p);
            if (*p == kQuote) {
                ++quotes;
                ++p;
            } else if (*p == '\0' && p != m_end) {
                ++p;
            } else {
                return p;
            }
        }
    }
    static bool IsComma(const char* p) { return *p == ','; }

private:
    static constexpr std::ptrdiff_t kBlock = 64;

    char* NextStop(char* p) {
        for (;;) {
            const std::ptrdiff_t offset = p - m_pBlock;
            if (offset < kBlock) {  // p never goes back
                const uint64_t ahead = m_bits >> offset;
                if (ahead) return p + __builtin_ctzll(ahead);
                p = m_pBlock + kBlock;
            }
            Mark(p);  // the terminator at end is a stop, so this ends by end
        }
    }

    // Marks the stops of the 64 bytes from p, or of those up to and with the terminator.
    void Mark(char* p) {
        m_pBlock = p;
        uint64_t bits = 0;
        if (m_end - p >= kBlock) {
#if defined(__SSE2__)
            const __m128i comma = _mm_set1_epi8(',');
            const __m128i quote = _mm_set1_epi8(kQuote);
            const __m128i zero = _mm_setzero_si128();
            const bool lines = m_stops.stops[static_cast<uint8_t>('\n')];
            const __m128i lineEnd = _mm_set1_epi8(lines ? '\n' : ',');
            for (int i = 0; i < 4; ++i) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
                const __m128i hit =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, quote)),
                                 _mm_or_si128(_mm_cmpeq_epi8(bytes, lineEnd), _mm_cmpeq_epi8(bytes, zero)));
                bits |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hit))) << (16 * i);
            }
            m_bits = bits;
            return;
#endif
        }
        const std::ptrdiff_t count = m_end - p >= kBlock ? kBlock : m_end - p + 1;
        for (std::ptrdiff_t i = 0; i < count; ++i)
            if (m_stops.stops[static_cast<uint8_t>(p[i])]) bits |= uint64_t{1} << i;
        m_bits = bits;
    }

    const Stops& m_stops;
    const char* const m_end;
    char* m_pBlock = nullptr;  // the bytes m_bits marks begin here
    uint64_t m_bits = 0;
};

// Inside a quoted cell every pair of adjacent quotes stands for one quote; the cell shrinks in place.
std::string_view UndoubleQuotes(char* begin, char* end) {
    char* first = static_cast<char*>(std::memchr(begin, kQuote, static_cast<size_t>(end - begin)));
    if (!first) return std::string_view(begin, static_cast<size_t>(end - begin));
    char* out = first;
    for (char* in = first; in != end;) {
        const char c = *in++;
        *out++ = c;
        if (c == kQuote && in != end && *in == kQuote) ++in;
    }
    return std::string_view(begin, static_cast<size_t>(out - begin));
}

// The text between a cell's opening and closing quotes, which hold `quotes` quotes with their own: with only
// those two there is nothing to undouble.
std::string_view Unquoted(char* begin, char* end, size_t quotes) {
    return quotes == 2 ? std::string_view(begin, static_cast<size_t>(end - begin))
                       : UndoubleQuotes(begin, end);
}

const char* Find(const char* from, const char* to, char c) {
    return from < to ? static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(to - from)))
                     : nullptr;
}

const char* FindLast(const char* from, const char* to, char c) {
    return from < to ? static_cast<const char*>(memrchr(from, c, static_cast<size_t>(to - from))) : nullptr;
}

// Whether one line, whose first quote is at q, keeps the rules ParseLine applies, looking only at its quotes
// and the commas next to them. The line is cut at commas into pieces; a piece without quotes is a cell of
// its own. A piece with an even number of quotes must begin and end with one; a piece with an odd number
// must begin with one and opens a cell that the next piece with an odd number closes, which must end with
// a quote; the pieces between them belong to the cell, and the line must not end inside it.
bool LineQuotesHold(const char* line, const char* lineEnd, const char* q) {
    bool open = false;
    const char* earliest = line;  // where the piece holding q can begin at the earliest
    while (q) {
        const char* const comma = Find(q, lineEnd, ',');
        const char* const pieceEnd = comma ? comma : lineEnd;
        size_t quotes = 0;
        const char* last = q;
        const char* next = q;
        for (; next && next < pieceEnd; next = Find(next + 1, lineEnd, kQuote)) {
            ++quotes;
            last = next;
        }
        const bool endsWithQuote = last == pieceEnd - 1;
        if (!open) {
            const char* const before = FindLast(earliest, q, ',');
            if ((before ? before + 1 : earliest) != q)
                return false;  // the piece does not begin with its quote
            if (quotes % 2 == 0) {
                if (!endsWithQuote) return false;
            } else {
                open = true;
            }
        } else if (quotes % 2 == 1) {
            if (!endsWithQuote) return false;
            open = false;
        }
        earliest = pieceEnd == lineEnd ? lineEnd : pieceEnd + 1;
        q = next;
    }
    return !open;
}

// Whether every line of a whole text keeps the quoting rules; lines without quotes always do.
bool QuotesHold(const char* text, const char* end) {
    const char* from = text;  // the first line not yet checked begins here or later
    for (const char* q = Find(text, end, kQuote); q;) {
        const char* const before = FindLast(from, q, '\n');
        const char* const lineStart = before ? before + 1 : from;
        const char* const newline = Find(q, end, '\n');
        const char* const lineEnd = newline ? newline : end;
        if (!LineQuotesHold(lineStart, lineEnd, q)) return false;
        from = lineEnd;
        q = Find(lineEnd, end, kQuote);
    }
    return true;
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
    m_cells.clear();
    m_texts.clear();
    m_nLineCount = 0;
    m_nTitleLine = -1;
    m_mapTitle.clear();
    m_hints = ZqCsvHints();
    m_pCellBase = nullptr;
}

std::string& ZqCsv::KeepText(std::string& text) {
    std::deque<std::string>& texts = m_pKeeper ? *m_pKeeper : m_texts;
    texts.emplace_back();
    texts.back().swap(text);
    return texts.back();
}

std::string* ZqCsv::PrepareText(const std::string& fileName, std::string* text) {
    std::string fromFile;
    if (!text) {
        if (!QvoFileUtil::loadFile(fileName, fromFile)) return nullptr;
        text = &fromFile;
    }
    std::string& all = KeepText(*text);  // the caller's text is consumed
    QvoFileUtil::Decryption(all);
    QvoFileUtil::EraseStr(all, "\r");
    return &all;
}

bool ZqCsv::StreamFile(const std::string& fileName, std::string* text,
                       const std::function<void(const ZqCsvLine&)>& each) {
    std::string* const prepared = PrepareText(fileName, text);
    if (!prepared) return false;
    std::string& all = *prepared;
    if (!QuotesHold(all.data(), all.data() + all.size())) return false;
    char* p = &all[0];
    const char* const end = p + all.size();
    for (;;) {
        // One line at a time in the same scratch cells, so its bytes are still at hand when its row is built.
        m_cells.clear();
        m_lines.clear();
        if (!ParseLine(p, end, true)) return false;  // not reached: the text was checked above
        m_nLineCount = 1;
        if (m_pKeeper) {
            // Each cell ends where its comma, closing quote or line end was (or at the text's terminator):
            // those bytes are not read again, so they become the cells' terminators.
            for (const ZqCsvValue& cell : m_cells) {
                const std::string_view text = cell.View();
                const_cast<char*>(text.data())[text.size()] = '\0';
            }
            m_lines.front().m_bKept = true;
        }
        m_hints.next =
            0;  // each line is read in the order the one before was: its first name is the first hint
        each(m_lines.front());
        if (p == end) break;
        ++p;  // past the '\n'
    }
    m_cells.clear();
    m_lines.clear();
    m_nLineCount = 0;
    return true;
}

bool ZqCsv::LoadFile(const std::string& fileName, std::string* text) {
    std::string* const prepared = PrepareText(fileName, text);
    if (!prepared) return false;
    std::string& all = *prepared;

    char* p = &all[0];
    const char* const end = p + all.size();
    const size_t cellsBefore = m_cells.size();
    const size_t linesBefore = m_lines.size();
    bool reserved = false;
    bool ok = true;
    for (;;) {
        ok = ParseLine(p, end, true);
        if (!ok || p == end) break;
        ++p;  // past the '\n'
        const size_t done = static_cast<size_t>(p - all.data());
        if (!reserved && done >= kSampleBytes) {
            // A long text: what its beginning holds says how many cells and lines the whole of it needs.
            reserved = true;
            const double scale = 1.125 * static_cast<double>(all.size()) / static_cast<double>(done);
            m_cells.reserve(cellsBefore + static_cast<size_t>(scale * double(m_cells.size() - cellsBefore)));
            m_lines.reserve(linesBefore + static_cast<size_t>(scale * double(m_lines.size() - linesBefore)));
        }
    }
    PointLinesAtCells();
    if (ok) m_nLineCount = static_cast<int>(m_lines.size());
    return ok;
}

bool ZqCsv::TransLineStrToCsvLine(const std::string& line) {
    std::string copy(line);
    std::string& kept = KeepText(copy);
    char* p = &kept[0];
    const bool ok = ParseLine(p, p + kept.size(), false);
    PointLinesAtCells();
    return ok;
}

void ZqCsv::PointLinesAtCells() {
    if (m_cells.data() == m_pCellBase) return;  // the lines added since point at the right place already
    m_pCellBase = m_cells.data();
    const ZqCsvValue* next = m_pCellBase;
    for (ZqCsvLine& line : m_lines) {
        line.m_pValues = next;
        next += line.m_nCount;
    }
}

bool ZqCsv::ParseLine(char*& p, const char* end, bool splitLines) {
    Scanner scanner(splitLines, p, end);
    const size_t firstCell = m_cells.size();
    size_t lineQuotes = 0;
    bool ok = true;
    for (;;) {
        char* const piece = p;
        size_t quotes = 0;
        p = scanner.ScanPiece(p, quotes);
        lineQuotes += quotes;
        if (quotes == 0) {
            m_cells.emplace_back(std::string_view(piece, static_cast<size_t>(p - piece)));
        } else if (quotes % 2 == 0) {
            // A whole quoted cell in one piece: it must begin and end with its quotes.
            if (*piece != kQuote || *(p - 1) != kQuote || p - piece < 2) {
                ok = false;
                break;
            }
            m_cells.emplace_back(Unquoted(piece + 1, p - 1, quotes));
        } else {
            // An opened quoted cell: the commas up to the piece that closes it belong to the cell, so the
            // cell is the text between the opening quote and the closing one.
            if (*piece != kQuote) {
                ok = false;
                break;
            }
            bool closed = false;
            size_t cellQuotes = quotes;
            while (scanner.IsComma(p)) {
                char* const next = ++p;
                size_t inner = 0;
                p = scanner.ScanPiece(p, inner);
                lineQuotes += inner;
                cellQuotes += inner;
                if (inner % 2 == 0) continue;
                closed = p != next && *(p - 1) == kQuote;
                break;
            }
            if (!closed) {
                ok = false;
                break;
            }
            m_cells.emplace_back(Unquoted(piece + 1, p - 1, cellQuotes));
        }
        if (!scanner.IsComma(p)) break;
        ++p;
    }
    if (!ok || lineQuotes % 2 != 0) {
        m_cells.resize(firstCell);
        return false;
    }
    m_lines.emplace_back(this, &m_hints, static_cast<uint32_t>(m_cells.size() - firstCell));
    m_lines.back().m_pValues = m_cells.data() + firstCell;  // PointLinesAtCells mends it if the store moves
    return true;
}

int ZqCsv::FindLineByStr(std::string_view text) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const ZqCsvLine& line = m_lines[i];
        for (int c = 0; c < line.Size(); ++c)
            if (line[c].View() == text) return static_cast<int>(i);
    }
    return -1;
}

bool ZqCsv::SetTitleLine(int index) {
    if (index < 0) return false;
    SetTitle((*this)[index]);
    m_nTitleLine = index;
    return true;
}

void ZqCsv::SetTitle(const ZqCsvLine& line) {
    m_nTitleLine = -1;
    m_mapTitle.clear();
    m_hints = ZqCsvHints();
    for (int c = 0; c < line.Size(); ++c)
        if (!line[c].View().empty()) m_mapTitle[line[c].View()] = c;  // the later of two equal names wins
}

int ZqCsv::GetColumn(std::string_view name) const {
    std::vector<ZqCsvHints::Hint>& hints = m_hints.list;
    if (m_hints.next < hints.size() && ZqCsvLine::SameText(hints[m_hints.next].name, name))
        return hints[m_hints.next++].column;
    for (size_t i = 0; i < hints.size(); ++i) {
        if (ZqCsvLine::SameText(hints[i].name, name)) {
            m_hints.next = i + 1;
            return hints[i].column;
        }
    }
    const auto it = m_mapTitle.find(name);
    const int column = it == m_mapTitle.end() ? 0 : it->second;
    if (hints.size() < kMaxHints) {
        hints.push_back(ZqCsvHints::Hint{std::string(name), column});
        m_hints.next = hints.size();
    }
    return column;
}

const ZqCsvLine& ZqCsv::operator[](int index) const {
    static const ZqCsvLine empty;
    if (index < 0 || static_cast<size_t>(index) >= m_lines.size()) return empty;
    return m_lines[static_cast<size_t>(index)];
}
