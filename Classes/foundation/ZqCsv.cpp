#include "ZqCsv.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "QvoFileUtil.h"

// On the paths taken once a cell or a block (for a lambda: CSV_INLINE_LAMBDA).
#if defined(__GNUC__)
#define CSV_INLINE_LAMBDA __attribute__((always_inline))
#else
#define CSV_INLINE_LAMBDA
#endif
#define CSV_INLINE CSV_INLINE_LAMBDA inline

namespace {
constexpr char kQuote = '"';
constexpr size_t kMaxHints = 256;           // a reader asked for more names looks the rest up directly
constexpr size_t kSampleBytes = 64 * 1024;  // a text longer than this has its cell store sized up front

// The stops among the last bytes of a text, from p up to and with its terminator at end (fewer than 64 bytes
// from p), one bit a byte: the bytes A, B, C and D, and the terminator.
template <char A, char B, char C, char D>
#if defined(__GNUC__)
__attribute__((noinline))  // once a text: kept off the paths that mark its whole blocks
#endif
uint64_t
MarkTail(const char* p, const char* end) {
    uint64_t bits = 0;
    for (std::ptrdiff_t i = 0; i <= end - p; ++i) {
        const char x = p[i];
        if (x == A || x == B || x == C || x == D || p + i == end) bits |= uint64_t{1} << i;
    }
    return bits;
}

// The stops among the 64 bytes from p, one bit a byte: the bytes A, B, C and D, and the text's terminator at
// end. A block shorter than 64 bytes is marked up to and with the terminator, so no byte beyond it is read.
template <char A, char B, char C, char D>
CSV_INLINE uint64_t MarkBlock(const char* p, const char* end) {
    if (end - p < 64) return MarkTail<A, B, C, D>(p, end);
#if defined(__SSE2__)
    const auto part = [p](int i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(A)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(B))),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(C)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(D))));
        return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hit)));
    };
    return part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;  // written out: no loop to run
#else
    uint64_t bits = 0;
    for (int i = 0; i < 64; ++i) {
        const char x = p[i];
        if (x == A || x == B || x == C || x == D) bits |= uint64_t{1} << i;
    }
    return bits;
#endif
}

// Walks one text forward from stop to stop. The stops of 64 bytes are marked at once, one bit a byte, so a
// line's cells are found by taking the next bit rather than by testing each cell's bytes anew.
class Scanner {
public:
    // Scans from p; the text ends at end, where it is zero-terminated: no byte beyond that is read.
    Scanner(bool splitLines, char* p, const char* end) : m_bLines(splitLines), m_end(end) { Mark(p); }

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

    // Marks the stops of the 64 bytes from p (a comma, a quote, a zero byte and, when splitting, a line end).
    void Mark(char* p) {
        m_pBlock = p;
        m_bits = m_bLines ? MarkBlock<',', kQuote, '\0', '\n'>(p, m_end)
                          : MarkBlock<',', kQuote, '\0', ','>(p, m_end);
    }

    const bool m_bLines;  // the line end is a stop too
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

// Hands over the stops of a text one after the other, where the stops are the bytes A, B and C and the
// terminator at the text's end. The stops of 64 bytes are marked at once, one bit a byte, and taken by
// clearing the lowest bit, so finding the next stop does not wait on reading the last one. No byte beyond
// the terminator is read.
template <char A, char B, char C>
class BlockStops {
public:
    BlockStops(char* text, const char* end)
        : m_end(end), m_pBlock(text), m_bits(MarkBlock<A, B, C, C>(text, end)) {}

    // The next stop; end once the terminator was handed over.
    CSV_INLINE char* Pop() {
        while (m_bits == 0) {
            if (m_end - m_pBlock < kBlock) return const_cast<char*>(m_end);  // the block held the terminator
            m_pBlock += kBlock;
            m_bits = MarkBlock<A, B, C, C>(m_pBlock, m_end);
        }
        char* const stop = m_pBlock + static_cast<unsigned>(__builtin_ctzll(m_bits));
        m_bits &= m_bits - 1;
        return stop;
    }

private:
    static constexpr std::ptrdiff_t kBlock = 64;

    const char* m_end;
    char* m_pBlock;   // the bytes m_bits marks begin here
    uint64_t m_bits;  // the stops not yet handed over
};

// The line's last cell ends at stop (its line end or the text's end), or one byte before it when that byte is
// the carriage return of a "\r\n": a text whose only carriage returns stand there keeps them, and its cells
// leave them out. `from` is where the cell's bytes begin, so nothing before the text is read.
char* BeforeLineEnd(char* from, char* stop) {
    return stop != from && stop[-1] == '\r' ? stop - 1 : stop;
}

constexpr std::ptrdiff_t kBlockStops = 64;  // the most stops a marked block holds

// The cell store twice as large, the cells in it kept; where it now begins.
ZqCsvValue* Grown(std::vector<ZqCsvValue>& cells) {
    cells.resize(2 * cells.size());
    return cells.data();
}

// Cuts the lines of a whole text already known to keep the quoting rules, for a reader whose texts are kept.
// Each cell is zero-terminated in place where its comma, closing quote or line end (or the carriage return
// before it) was. The stops carry over from one line to the next, so a cell costs only the walk to its next
// stop bit.
class KeptCutter {
public:
    // The cells are written into `cells`, which grows only when a line has more cells than it holds.
    KeptCutter(char* text, const char* end, std::vector<ZqCsvValue>& cells)
        : m_end(end), m_pBlock(text), m_bits(Mark(text, end)), m_cells(cells) {
        if (m_cells.size() < kFirstCells) m_cells.resize(kFirstCells);
    }

    // Cuts the line from `cell` into the store, whose first `count` cells it then is; returns the line's end
    // ('\n' or end).
#if defined(__GNUC__)
    __attribute__((noinline))  // alone, the walk keeps its state in registers
#endif
    char*
    Cut(char* cell, size_t& count) {
        // Locals, not members: the zero bytes written into the text cannot alias them. The text's end and
        // the store's bounds are read only as a block is marked, so few values are live on the way.
        char* block = m_pBlock;
        uint64_t bits = m_bits;
        ZqCsvValue* out = m_cells.data();
        // The next stop (end once the terminator was handed over). Each stop ends at most one cell, so
        // room for a block's stops, seen to as each block is marked, is room enough: no cell needs a test.
        const auto pop = [&]() CSV_INLINE_LAMBDA {
            while (__builtin_expect(bits == 0, 0)) {  // once a block
                if (m_end - block < kBlockStops) return const_cast<char*>(m_end);
                block += kBlockStops;
                bits = Mark(block, m_end);
                if (m_cells.data() + m_cells.size() - out < kBlockStops) {
                    const size_t used = static_cast<size_t>(out - m_cells.data());
                    out = Grown(m_cells) + used;
                }
            }
            char* const stop = block + static_cast<unsigned>(__builtin_ctzll(bits));
            bits &= bits - 1;
            return stop;
        };
        for (;;) {
            char* stop = pop();
            char kind = *stop;
            while (__builtin_expect(kind == ',', 1)) {
                // A plain cell, which holds no quote in a checked text: its first stop is its end.
                *out++ = ZqCsvValue(std::string_view(cell, static_cast<size_t>(stop - cell)));
                *stop = '\0';
                cell = stop + 1;
                stop = pop();
                kind = *stop;
            }
            if (kind != kQuote) {
                // The line's last cell, plain.
                char* const last = BeforeLineEnd(cell, stop);
                *out++ = ZqCsvValue(std::string_view(cell, static_cast<size_t>(last - cell)));
                *last = '\0';  // at the text's end, the terminator that is there already
            } else {
                // A quoted cell (its first stop is its opening quote) ends at the first comma or line end
                // after an even number of quotes.
                size_t quotes = 1;
                for (;;) {
                    stop = pop();
                    kind = *stop;
                    if (kind == kQuote)
                        ++quotes;
                    else if (quotes % 2 == 0 || stop == m_end || kind == '\n')
                        break;
                    // else a comma inside the cell
                }
                char* const close = kind == ',' ? stop - 1 : BeforeLineEnd(cell + 1, stop) - 1;
                const std::string_view unquoted = Unquoted(cell + 1, close, quotes);
                *out++ = ZqCsvValue(unquoted);
                const_cast<char*>(unquoted.data())[unquoted.size()] = '\0';
                if (kind == ',') {
                    cell = stop + 1;
                    continue;
                }
            }
            m_pBlock = block;
            m_bits = bits;
            count = static_cast<size_t>(out - m_cells.data());
            return stop;
        }
    }

private:
    static constexpr size_t kFirstCells = 4 * kBlockStops;  // the store doubles for a line with more

#if defined(__GNUC__)
    __attribute__((noinline))  // a call a block: the cell loop then holds no vector constants
#endif
    static uint64_t
    Mark(const char* block, const char* end) {
        return MarkBlock<',', kQuote, '\n', '\n'>(block, end);
    }

    const char* const m_end;
    char* m_pBlock;   // the bytes m_bits marks begin here
    uint64_t m_bits;  // the stops not yet handed over
    std::vector<ZqCsvValue>& m_cells;
};

const char* Find(const char* from, const char* to, char c) {
    return from < to ? static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(to - from)))
                     : nullptr;
}

// The quotes and line ends of a text, as BlockStops hands them over, where a "\r\n" is handed over as its
// '\n'. At any other carriage return the walk ends (end is handed over) and says so.
class LineStops {
public:
    LineStops(char* text, const char* end) : m_stops(text, end), m_end(end) {}

    CSV_INLINE char* Pop() {
        char* s = m_stops.Pop();
        if (*s == '\r') {  // the terminator at end is no '\r', and it keeps s[1] within the text
            if (s[1] != '\n') {
                m_bOther = true;
                return const_cast<char*>(m_end);
            }
            s = m_stops.Pop();
        }
        return s;
    }
    bool OtherReturns() const { return m_bOther; }

private:
    BlockStops<kQuote, '\n', '\r'> m_stops;
    const char* m_end;
    bool m_bOther = false;
};

// Whether every line of a whole text keeps the rules ParseLine applies. Only quotes, line ends and carriage
// returns are visited; commas are looked at next to quotes. A quote outside a cell must begin its piece and
// opens a cell; the cell closes at the first comma or line end after an even number of its quotes, which must
// follow a quote at once, and the line must not end while the cell is open. `lines` is told how many lines
// the text has.
// A carriage return just before a line end is read as if it were not there, as the cutter leaves it out.
// Any other one sets `otherReturns` and ends the check, whose answer then does not count: the text must
// lose its carriage returns first.
bool QuotesHold(char* text, const char* end, size_t& lines, bool& otherReturns) {
    LineStops stops(text, end);
    lines = 1;
    const bool holds = [&] {
        for (char* s = stops.Pop(); s != end;) {
            if (*s == '\n') {
                ++lines;
                s = stops.Pop();
                continue;
            }
            if (s != text && s[-1] != ',' && s[-1] != '\n') return false;  // not where a piece begins
            size_t quotes = 1;
            char* q = s;
            for (;;) {
                char* const next = stops.Pop();
                if (quotes % 2 == 0) {
                    // The cell closes here (a '\r' after it is that of a "\r\n", or the walk has ended).
                    if (q + 1 == end || q[1] == ',' || q[1] == '\n' || q[1] == '\r') {
                        s = next;
                        break;
                    }
                    // The cell goes on only if no comma or line end comes before its next quote.
                    if (next == end || *next == '\n' || Find(q + 1, next, ',')) return false;
                } else if (next == end || *next == '\n') {
                    return false;  // the line ends inside the cell
                }
                ++quotes;
                q = next;
            }
        }
        return true;
    }();
    otherReturns = stops.OtherReturns();
    return holds;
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
    m_nStreamLines = 0;
    m_mapTitle.clear();
    m_hints.Clear();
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
    return &all;
}

bool ZqCsv::StreamFile(const std::string& fileName, std::string* text,
                       const std::function<void(const ZqCsvLine&)>& each) {
    std::string* const prepared = PrepareText(fileName, text);
    if (!prepared) return false;
    std::string& all = *prepared;
    // The kept cutter leaves out the carriage return of each "\r\n" itself; a text with others loses them all
    // first, as the line-by-line parser needs every text to.
    bool otherReturns = true;
    bool holds = false;
    if (m_pKeeper) holds = QuotesHold(&all[0], all.data() + all.size(), m_nStreamLines, otherReturns);
    if (otherReturns) {
        QvoFileUtil::EraseStr(all, "\r");
        holds = QuotesHold(&all[0], all.data() + all.size(), m_nStreamLines, otherReturns);
    }
    if (!holds) {
        m_nStreamLines = 0;
        return false;
    }
    char* p = &all[0];
    const char* const end = p + all.size();
    m_nLineCount = 1;
    if (m_pKeeper) {
        // One line object and one cell store for every line: the line is pointed at each line's cells.
        KeptCutter cutter(p, end, m_cells);
        m_lines.assign(1, ZqCsvLine(this, &m_hints, 0));
        ZqCsvLine& line = m_lines.front();
        line.m_bKept = true;
        for (;;) {
            size_t count = 0;
            p = cutter.Cut(p, count);
            line.m_pValues = m_cells.data();
            line.m_nCount = static_cast<uint32_t>(count);
            m_hints.Rewind();  // each line is read in the order the one before was
            each(line);
            if (p == end) break;
            ++p;  // past the '\n'
        }
    } else {
        for (;;) {
            // One line at a time in the same scratch cells, so its bytes are still at hand when its row is
            // built.
            m_cells.clear();
            m_lines.clear();
            if (!ParseLine(p, end, true)) return false;  // not reached: the text was checked above
            m_hints.Rewind();
            each(m_lines.front());
            if (p == end) break;
            ++p;  // past the '\n'
        }
    }
    m_cells.clear();
    m_lines.clear();
    m_nLineCount = 0;
    m_nStreamLines = 0;
    return true;
}

bool ZqCsv::LoadFile(const std::string& fileName, std::string* text) {
    std::string* const prepared = PrepareText(fileName, text);
    if (!prepared) return false;
    std::string& all = *prepared;
    QvoFileUtil::EraseStr(all, "\r");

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
    m_hints.Clear();
    for (int c = 0; c < line.Size(); ++c)
        if (!line[c].View().empty()) m_mapTitle[line[c].View()] = c;  // the later of two equal names wins
}

int ZqCsv::GetColumn(std::string_view name) const {
    const size_t count = m_hints.Size();
    const size_t next = m_hints.NextIndex();
    if (next < count && ZqCsvLine::SameText(m_hints.NameAt(next), name)) {
        m_hints.SetNext(next + 1);
        return m_hints.At(next).column;
    }
    for (size_t i = 0; i < count; ++i) {
        if (ZqCsvLine::SameText(m_hints.NameAt(i), name)) {
            m_hints.SetNext(i + 1);
            return m_hints.At(i).column;
        }
    }
    const auto it = m_mapTitle.find(name);
    const int column = it == m_mapTitle.end() ? 0 : it->second;
    if (count < kMaxHints) m_hints.Add(name, ZqCsvLine::Head(name), ZqCsvLine::Tail(name), column);
    return column;
}

const ZqCsvLine& ZqCsv::operator[](int index) const {
    static const ZqCsvLine empty;
    if (index < 0 || static_cast<size_t>(index) >= m_lines.size()) return empty;
    return m_lines[static_cast<size_t>(index)];
}
