// Reading the login answer of a large hostile record with the sample data tables loaded, as the game reads
// it: a bag of `bag` generals that all have their general row, and a first board listing a million
// positions; reading must grow with the answer's bytes, not with the bag times the board. Also per general.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchLog.h"
#include "engine/FileUtils.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "support/SampleTables.h"

namespace {

constexpr unsigned kBoardPositions = 1000000;
constexpr char kGeneralId[] = "10001";  // a general of the sample data

ByteBuffer Answer(int bag) {
    SGameUserInfo source;
    for (int i = 0; i < bag; ++i) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = kGeneralId;
        g->m_nBagId = i + 1;
        g->m_nLevel = 1;
        source.m_vecBag.push_back(new SUserBagGeneralInfo(g));
    }
    // Every position names a bag id that is not in the bag.
    source.m_teamInfo.m_vecBoard = {std::vector<unsigned int>(kBoardPositions, 0x7FFFFFFF)};
    ByteBuffer out(0);
    GameInfo::WriteLoginInfo(source, out);
    return out;
}

// The sample data's tables, loaded once; false when they cannot be.
bool TablesLoaded() {
    static const bool loaded = [] {
        engine::FileUtils::getInstance().setResourceRoots({GAME_TEST_RESOURCES});
        return testenv::LoadSampleTablesOnce() &&
               CGameTable::s_gameTable.m_GeneralInfo.Find(kGeneralId) != nullptr;
    }();
    return loaded;
}

// Reading the whole login answer of a bag of range(0) generals into the player record, the tables loaded.
void BM_LoginAnswer(benchmark::State& state) {
    if (!TablesLoaded()) {
        state.SkipWithError("the sample tables did not load");
        return;
    }
    const int bag = static_cast<int>(state.range(0));
    const ByteBuffer answer = Answer(bag);
    GameLogSink sink;
    for (auto _ : state) {
        SocketPacket p(0);
        p.append(answer.contents(), answer.size());
        if (!GameInfo::s_gameInfo.LoadUserInfo(&p)) state.SkipWithError("the answer was refused");
    }
    state.SetBytesProcessed(state.iterations() * answer.size());
    state.counters["per_general"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * bag,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoginAnswer)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
