// Framing, cutting and verifying one game frame, for a small and a large body, beside its anchors on as many
// bytes: the fastest plain digest of the covered bytes (every digest the check uses, in its one pass), and a
// plain copy of the frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "BenchLog.h"
#include "net/WireFrame.h"

namespace {

ByteBuffer Body(size_t bytes) {
    ByteBuffer body(0);
    body.append(std::string(bytes, 'x'));
    return body;
}

// Building an answer frame with its check bytes, cutting it from the stream and verifying it.
void FrameCutVerify(benchmark::State& state) {
    GameLogSink sink;
    const ByteBuffer body = Body(static_cast<size_t>(state.range(0)));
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
}
BENCHMARK(FrameCutVerify)->Arg(100)->Arg(10 * 1024);

// Anchor: the digests of the same frame's covered bytes in the one pass that building and verifying use, the
// fastest digest of those bytes the wire code has (a single rule summed byte by byte is slower).
void OneDigestPass(benchmark::State& state) {
    const std::string covered(static_cast<size_t>(state.range(0)) + 18 + 4, 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            wire::TraceAllDigests(reinterpret_cast<const uint8_t*>(covered.data()), covered.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(covered.size()));
}
BENCHMARK(OneDigestPass)->Arg(100)->Arg(10 * 1024);

// Anchor: a plain copy of the frame's bytes.
void CopyFrame(benchmark::State& state) {
    const std::string frame(static_cast<size_t>(state.range(0)) + 38, 'x');
    std::string to(frame.size(), '\0');
    for (auto _ : state) {
        std::memcpy(&to[0], frame.data(), frame.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.size()));
}
BENCHMARK(CopyFrame)->Arg(100)->Arg(10 * 1024);

}  // namespace

BENCHMARK_MAIN();
