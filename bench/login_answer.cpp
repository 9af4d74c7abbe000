// The login answer of a large hostile record: a bag of `bag` generals and a first board that lists a million
// positions. Reading it must grow with the answer's bytes, not with the bag times the board.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchLog.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace {

constexpr unsigned kBoardPositions = 1000000;

ByteBuffer Answer(int bag) {
    SGameUserInfo source;
    for (int i = 0; i < bag; ++i) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = "10001";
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

void BM_LoginAnswer(benchmark::State& state) {
    const ByteBuffer answer = Answer(static_cast<int>(state.range(0)));
    GameLogSink sink;
    for (auto _ : state) {
        SocketPacket p(0);
        p.append(answer.contents(), answer.size());
        if (!GameInfo::s_gameInfo.LoadUserInfo(&p)) state.SkipWithError("the answer was refused");
    }
    state.SetBytesProcessed(state.iterations() * answer.size());
}
BENCHMARK(BM_LoginAnswer)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
