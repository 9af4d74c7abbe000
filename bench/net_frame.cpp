// Framing, cutting and verifying game frames, for small and large bodies.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "net/WireFrame.h"

namespace {

void FrameCutVerify(benchmark::State& state) {
    engine::SetLogSink([](const std::string&) {});
    ByteBuffer body(0);
    body.append(std::string(static_cast<size_t>(state.range(0)), 'x'));
    std::string stream;
    for (auto _ : state) {
        stream += wire::BuildAnswerFrame(18, body, true, wire::DrawSalt());
        bool more = true;
        while (more) {
            std::unique_ptr<SocketPacket> p(wire::CutFrame(stream, true, wire::Direction::ToClient, more));
            benchmark::DoNotOptimize(p.get());
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * (state.range(0) + 38));
    engine::SetLogSink(nullptr);
}
BENCHMARK(FrameCutVerify)->Arg(100)->Arg(10 * 1024);

}  // namespace

BENCHMARK_MAIN();
