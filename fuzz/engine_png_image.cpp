// Feeds arbitrary bytes to the picture decoder that the texture cache and the image downloads share.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::SetLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::Image image;
    if (image.initWithImageData(data, size) &&
        image.getData().size() != size_t(image.getWidth()) * size_t(image.getHeight()) * 4)
        __builtin_trap();
    return 0;
}
