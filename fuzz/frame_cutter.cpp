// Feeds arbitrary bytes, in arbitrary chunks, to the frame cutter with verification on and off, both
// directions.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "net/WireFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::SetLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    const bool check = data[0] & 1;
    const auto direction = (data[0] & 2) ? wire::Direction::ToServer : wire::Direction::ToClient;
    const size_t chunk = 1 + (data[0] >> 2) * 17;
    std::string bytes;
    for (size_t at = 1; at < size; at += chunk) {
        bytes.append(reinterpret_cast<const char*>(data) + at, std::min(chunk, size - at));
        bool more = true;
        while (more) {
            std::unique_ptr<SocketPacket> p(wire::CutFrame(bytes, check, direction, more));
            if (p) {
                unsigned int u = 0;
                std::string s;
                *p >> u >> s;
            }
        }
        if (bytes.size() > wire::kMaxPayload + 64) __builtin_trap();  // the buffer must stay bounded
    }
    return 0;
}
