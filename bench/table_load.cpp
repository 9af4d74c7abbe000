// The whole table path (read, unscramble, split, parse, build rows) on a large generated table, beside a
// baseline of reading and unscrambling the same bytes alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/tables/CResTable.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsvLine.h"

namespace {
constexpr int kRows = 20000;
constexpr int kColumns = 40;

// Rows read every column by name: half of them as numbers, half as texts.
class WideTable : public CResTable {
public:
    void LoadLine(const ZqCsvLine& line, const std::string& key) override {
        WideTable* row = new WideTable;
        for (int c = 0; c < kColumns; ++c) {
            const ZqCsvValue& v = line[ColumnName(c)];
            if (c % 2)
                row->m_nSum += v.Int();
            else
                row->m_strLast = v.Str();
        }
        AddRow(key, row);
    }
    static const std::string& ColumnName(int c) {
        static std::string names[kColumns];
        if (names[c].empty()) names[c] = c == 0 ? "ID" : "Column" + std::to_string(c);
        return names[c];
    }
    long m_nSum = 0;
    std::string m_strLast;
};

// The generated table, scrambled, in a temporary file.
const std::string& TablePath() {
    static std::string path;
    if (!path.empty()) return path;
    std::string text;
    for (int c = 0; c < kColumns; ++c) text += (c ? "," : "") + WideTable::ColumnName(c);
    text += "\n";
    for (int r = 0; r < kRows; ++r) {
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

int64_t FileBytes() {
    static const int64_t bytes = QvoFileUtil::GetFileLength(TablePath());
    return bytes;
}

void BM_ReadAndUnscramble(benchmark::State& state) {
    const std::string& path = TablePath();
    for (auto _ : state) {
        std::string text;
        QvoFileUtil::loadFile(path, text);
        QvoFileUtil::Decryption(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_ReadAndUnscramble)->Unit(benchmark::kMillisecond);

void BM_LoadWholeTable(benchmark::State& state) {
    const std::string& path = TablePath();
    for (auto _ : state) {
        WideTable table;
        const bool ok = table.Load(path, nullptr);
        if (!ok || table.GetStrData().size() != static_cast<size_t>(kRows))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(table.GetStrData().size());
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_LoadWholeTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::remove(TablePath().c_str());
    return 0;
}
