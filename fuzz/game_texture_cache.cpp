// Feeds arbitrary bytes as a picture file through the texture road: the texture cache reads the file along
// the search paths and decodes it, or keeps a placeholder.
#include <cstddef>
#include <cstdint>

#include "engine/Texture.h"
#include "game_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!game_fuzz::WriteInput("fuzz.png", data, size)) return 0;
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache.addImage("fuzz.png");
    if (!texture || texture->getPixelsWide() < 0 || texture->getPixelsHigh() < 0) __builtin_trap();
    cache.removeAllTextures();
    return 0;
}
