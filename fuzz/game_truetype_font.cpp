// Feeds arbitrary bytes as a TrueType font file (or collection) to the text measure: texts of Latin,
// accented and Chinese characters are measured in it, on one line and wrapped, and the sizes must be sane.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Font.h"
#include "game_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool collection = size > 0 && (data[0] & 1) != 0;
    const char* file = collection ? "fuzz.ttc" : "fuzz.ttf";
    if (!game_fuzz::WriteInput(file, data, size)) return 0;
    const char* const texts[] = {"Aj", "Gr\xc3\xbc\xc3\x9f\x65 \xe4\xb8\xad\xe6\x96\x87\nsecond line", ""};
    for (const char* text : texts) {
        for (const float wrap : {0.0f, 30.0f}) {
            const engine::Size s = engine::Font::Measure(text, file, 18, wrap);
            if (!std::isfinite(s.width) || !std::isfinite(s.height) || s.width < 0 || s.height < 0)
                __builtin_trap();
        }
    }
    engine::Font::ClearCache();
    return 0;
}
