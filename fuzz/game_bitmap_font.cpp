// Feeds arbitrary bytes as a bitmap-font text file (".fnt") and lays a text out with it. Layout: a byte n,
// n bytes of the text to show, then the font file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Label.h"
#include "engine/Object.h"
#include "game_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game_fuzz::Folder();
    if (size < 1) return 0;
    const size_t n = std::min<size_t>(data[0], size - 1);
    const std::string text = game_fuzz::Text(data + 1, n);
    if (!game_fuzz::WriteInput("fuzz.fnt", data + 1 + n, size - 1 - n)) return 0;
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "fuzz.fnt");
    if (!label) __builtin_trap();
    label->setString(text + text);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
