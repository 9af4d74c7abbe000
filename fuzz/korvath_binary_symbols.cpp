// Feeds arbitrary bytes to the binary symbol reader, then walks every symbol it cached.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzStringIntDict.h"
#include "korvath/QzMovieclipInitFromBinary.h"

// Every library name id above the base is tried, and each layer is asked for the symbol's last
// frame. A symbol with a frameCount of 0 asks for index -1, so the look-up also meets an index
// below the first frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::SetLogSink([](const std::string&) {});
        std::freopen("/dev/null", "w", stdout);  // the JSON reader prints syntax errors there
        return true;
    }();
    (void)quiet;
    // A local library serves one input and goes when the call returns, also on the early return
    // after a refused buffer.
    korvath::QzMovieClipInfoLib lib(true);
    if (!korvath::QzMovieclipInitFromBinary::acceptOneBuffer(reinterpret_cast<const char*>(data), size,
                                                             "fuzz.bobj", &lib))
        return 0;
    for (int id = korvath::QzMovieClipInfoLib::kLibraryNameBase + 1; id <= lib.getLibraryNames()->getLastId();
         ++id) {
        // A name can have an id without a symbol behind it.
        if (!lib.isSymbolInfoExist(id)) continue;
        const korvath::QzMovieClipSymbolInfo* s = lib.getOneSymbolInfo(id);
        for (const auto* layer : s->layers) layer->getKeyFrameInfoByFrameIndex(s->frameCount - 1);
    }
    return 0;
}
