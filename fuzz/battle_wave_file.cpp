// Feeds arbitrary text to the stage wave-file reader (plain, and through the data-file unscrambling as the
// stage pack hands it over), then walks every cell as the enemy manager does: its code and, for a block, the
// cells it covers. Every read must stay inside the 4 x 7 grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/enemy/EnemyMatrix.h"
#include "battle/enemy/EnemyWaveFile.h"
#include "engine/Log.h"
#include "foundation/QvoFileUtil.h"

namespace {

const char kKey[] = "s1.csv";

void Check(bool ok) {
    if (!ok) std::abort();
}

void Walk(EnemyWaveFile& file) {
    unsigned waveIndex = 0;
    for (EnemyMatrix& wave : file.GetWaves()) {
        Check(wave.m_vecRows.size() <= EnemyMatrix::kRows);
        for (const auto& row : wave.m_vecRows) Check(row.size() == EnemyMatrix::kColumns);
        for (unsigned r = 0; r < EnemyMatrix::kRows; ++r) {
            for (unsigned c = 0; c < EnemyMatrix::kColumns; ++c) {
                const EnemyCellCode code = EnemyWaveFile::ParseCode(wave.Cell(r, c));
                if (code.kind == EnemyCellCode::kSingle || code.kind == EnemyCellCode::kRandom ||
                    code.kind == EnemyCellCode::kBoss || code.kind == EnemyCellCode::kLarge)
                    Check(!code.ids.empty());
                if (code.kind != EnemyCellCode::kBoss && code.kind != EnemyCellCode::kLarge) continue;
                unsigned spanH = 0, spanV = 0;
                wave.MeasureBlock(r, c, spanH, spanV);
                Check(spanH >= 1 && spanV >= 1 && r + spanV <= EnemyMatrix::kRows &&
                      c + spanH <= EnemyMatrix::kColumns);
                for (unsigned y = r; y < r + spanV; ++y)
                    for (unsigned x = c; x < c + spanH; ++x) wave.ClearCell(y, x);
            }
        }
        ++waveIndex;
    }
    for (const auto& entry : file.GetRefreshCounts()) {
        const int inWave = entry.first % EnemyMatrix::kKeyWave;
        Check(entry.first / EnemyMatrix::kKeyWave < static_cast<int>(waveIndex));
        Check(inWave / EnemyMatrix::kKeyRow < static_cast<int>(EnemyMatrix::kRows));
        Check(inWave % EnemyMatrix::kKeyRow < static_cast<int>(EnemyMatrix::kColumns));
        Check(entry.second >= 0 && entry.second <= EnemyWaveFile::kMaxCellCount);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::SetLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    // The first byte: bit 0 puts the stage key in front, bit 1 unscrambles the text first.
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 2) QvoFileUtil::Decryption(text);
    if (data[0] & 1) text = std::string(kKey) + "\n" + text;
    EnemyWaveFile file;
    if (file.Read(text, kKey)) Walk(file);
    return 0;
}
