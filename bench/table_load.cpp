// The whole table path (read, unscramble, split, parse, build rows) on generated tables of 1,250, 20,000 and
// 80,000 rows of 40 columns, beside its anchors measured in the same run on the same bytes: reading and
// unscrambling them, unscrambling alone, a plain copy, and building the same rows from cells cut beforehand.
// Every figure is also given per row, so growth with the table shows as a rising per-row cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchLog.h"
#include "foundation/tables/CResTable.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/TableText.h"
#include "foundation/ZqCsvLine.h"

namespace {
constexpr int kRows = 20000;  // the table the anchors without a size argument use
constexpr int kColumns = 40;  // "ID" and Column1 to Column39
constexpr double kMinSeconds = 2.0;

// Ten columns a line (clang-format would reflow the list differently on every run).
// clang-format off
#define BENCH_COLUMNS(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) \
    X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) \
    X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) \
    X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39)
// clang-format on

// A row reads every column by its literal name, as the game's tables do: the odd columns as numbers, the
// even ones as texts, each into a field of its own.
class WideTable : public CResTable {
public:
    void LoadLine(const ZqCsvLine& line, const std::string& key) override {
        WideTable* row = new WideTable;
        row->m_strID = line.Text("ID");
#define BENCH_READ(n)                                     \
    if (n % 2)                                            \
        row->m_nNumbers[n / 2] = line["Column" #n].Int(); \
    else                                                  \
        row->m_strTexts[n / 2] = line.Text("Column" #n);
        BENCH_COLUMNS(BENCH_READ)
#undef BENCH_READ
        AddRow(key, row);
    }
    // Adds rows built elsewhere (the rows-alone anchor), taken as a load takes its rows.
    void Begin() {
        BeginRows();
    }
    void Add(const std::string& key, WideTable* row) {
        AddRow(key, row);
    }
    void End() {
        EndRows();
    }

    TableText m_strID;
    int m_nNumbers[kColumns / 2] = {};
    TableText m_strTexts[kColumns / 2];
};

// The generated table of `rows` rows, scrambled, in a temporary file (made once per size).
std::map<int, std::string>& Paths() {
    static std::map<int, std::string> paths;
    return paths;
}

const std::string& TablePath(int rows = kRows) {
    std::string& path = Paths()[rows];
    if (!path.empty()) return path;
    std::string text = "ID";
    for (int c = 1; c < kColumns; ++c) text += ",Column" + std::to_string(c);
    text += "\r\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c) text += ',';
            if (c == 0)
                text += "row" + std::to_string(r);
            else if (c % 2)
                text += std::to_string(r * c);
            else if (c % 10 == 0)
                text += "\"quoted, text\"";
            else
                text += "text" + std::to_string(c);
        }
        text += "\r\n";
    }
    QvoFileUtil::Encryption(text);
    char tmpl[] = "/tmp/bench_table_XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    path = tmpl;
    QvoFileUtil::saveFile(path, text);
    return path;
}

void RemoveTables() {
    for (const auto& made : Paths()) std::remove(made.second.c_str());
}

int64_t FileBytes(int rows = kRows) {
    return QvoFileUtil::GetFileLength(TablePath(rows));
}

std::string FileText() {
    std::string text;
    QvoFileUtil::loadFile(TablePath(), text);
    return text;
}

// Bytes per second, and the time per row (the rows of a table of the benchmark's size).
void Figures(benchmark::State& state, int rows) {
    state.SetBytesProcessed(state.iterations() * FileBytes(rows));
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Anchor: a plain copy of as many bytes as the file of 20,000 rows holds.
void BM_Memcpy(benchmark::State& state) {
    const std::string from = FileText();
    std::string to(from.size(), '\0');
    for (auto _ : state) {
        std::memcpy(&to[0], from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);

// Anchor: unscrambling the bytes of the file of 20,000 rows in place (again and again on the same buffer:
// the work does not depend on the bytes).
void BM_Unscramble(benchmark::State& state) {
    std::string text = FileText();
    for (auto _ : state) {
        QvoFileUtil::Decryption(text);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);

// Anchor: reading the file of each size whole and unscrambling it.
void BM_ReadAndUnscramble(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string& path = TablePath(rows);
    for (auto _ : state) {
        std::string text;
        QvoFileUtil::loadFile(path, text);
        QvoFileUtil::Decryption(text);
        benchmark::DoNotOptimize(text.data());
    }
    Figures(state, rows);
}
BENCHMARK(BM_ReadAndUnscramble)
    ->Arg(1250)
    ->Arg(kRows)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kMinSeconds);

// Anchor: building the rows of the 20,000-row table from cells already cut and converted (the key, the
// numbers, the texts as fields take them) and freeing them: what the rows themselves cost, without reading
// the text. The texts are made lasting once beforehand, so each field takes a view, as a loaded field does.
void BM_BuildRowsAlone(benchmark::State& state) {
    struct Cells {
        std::string key;
        TableText keyText;
        int numbers[kColumns / 2];
        TableText texts[kColumns / 2];
    };
    std::string text = FileText();
    QvoFileUtil::Decryption(text);
    std::vector<Cells> rows;
    rows.reserve(kRows);
    size_t at = text.find('\n') + 1;  // after the title row
    while (at < text.size()) {
        const size_t lineEnd = text.find("\r\n", at);
        Cells cells{};
        size_t cellStart = at;
        for (int c = 0; c < kColumns; ++c) {
            size_t cellEnd = c + 1 < kColumns ? text.find(',', cellStart) : lineEnd;
            if (c % 10 == 0 && c > 0)
                cellEnd = text.find(',', text.find('"', cellStart + 1));  // "quoted, text"
            if (cellEnd == std::string::npos || cellEnd > lineEnd) cellEnd = lineEnd;
            const std::string_view cell(text.data() + cellStart, cellEnd - cellStart);
            if (c == 0)
                cells.key = std::string(cell), cells.keyText = cell;
            else if (c % 2)
                cells.numbers[c / 2] = std::atoi(std::string(cell).c_str());
            else
                cells.texts[c / 2] = cell;
            cellStart = cellEnd + 1;
        }
        rows.push_back(std::move(cells));
        at = lineEnd + 2;
    }
    for (auto _ : state) {
        WideTable table;
        table.Begin();
        for (const Cells& cells : rows) {
            WideTable* row = new WideTable;
            row->m_strID = cells.keyText;
            for (int n = 0; n < kColumns / 2; ++n) {
                row->m_nNumbers[n] = cells.numbers[n];
                row->m_strTexts[n] = cells.texts[n];
            }
            table.Add(cells.key, row);
        }
        table.End();
        benchmark::DoNotOptimize(table.GetStrData().size());
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_BuildRowsAlone)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);

// The whole load of the table of each size (read, unscramble, cut, convert, build the rows) and freeing it.
void BM_LoadWholeTable(benchmark::State& state) {
    GameLogSink sink;
    const int rows = static_cast<int>(state.range(0));
    const std::string& path = TablePath(rows);
    for (auto _ : state) {
        WideTable table;
        const bool ok = table.Load(path, nullptr);
        if (!ok || table.GetStrData().size() != static_cast<size_t>(rows)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(table.GetStrData().size());
    }
    Figures(state, rows);
}
BENCHMARK(BM_LoadWholeTable)
    ->Arg(1250)
    ->Arg(kRows)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(kMinSeconds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    RemoveTables();
    return 0;
}
