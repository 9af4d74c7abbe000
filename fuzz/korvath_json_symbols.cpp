// Feeds arbitrary bytes to the JSON symbol reader, then builds and places every symbol it cached.
#include <cstddef>
#include <cstdint>

#include "korvath/QzMovieclipInitFromJson.h"
#include "korvath_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    korvath_fuzz::Quiet();
    korvath::QzMovieClipInfoLib* lib = korvath_fuzz::FreshLibrary();
    korvath::QzMovieclipInitFromJson::acceptOneBuffer(reinterpret_cast<const char*>(data), size, "fuzz.json",
                                                      lib);
    korvath_fuzz::PlayEverySymbol(lib);
    return 0;
}
