// Feeds arbitrary bytes as the XML property lists the game reads: any property list (read and walked), an
// atlas (its frames loaded into the frame cache), the picture index "plist.index" and the symbol index
// "animxml.index" of the movie-clip library.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Plist.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "game_fuzz.h"
#include "korvath/LoadInfoLib.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzTextureInfoLib.h"

namespace {

// Visits every value, converting each to every kind, so that no conversion of a strange value goes unread.
void Walk(const engine::PlistValue& v, int depth) {
    if (depth > 64) return;
    (void)v.asString();
    (void)v.asInt();
    (void)v.asDouble();
    (void)v.asBool();
    for (const engine::PlistValue& item : v.asArray()) Walk(item, depth + 1);
    for (const auto& [key, item] : v.asDict()) {
        if (!v.has(key)) __builtin_trap();
        Walk(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game_fuzz::Folder();
    if (size < 1) return 0;
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 4) {
        case 0: {
            engine::PlistValue root;
            if (engine::ParsePlist(game_fuzz::Text(body, length), root)) Walk(root, 0);
            break;
        }
        case 1: {
            if (!game_fuzz::WriteInput("fuzz.plist", body, length)) return 0;
            engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
            frames.addSpriteFramesWithFile("fuzz.plist");
            frames.removeSpriteFrames();
            engine::TextureCache::getInstance().removeAllTextures();
            break;
        }
        case 2: {
            if (!game_fuzz::WriteInput("plist.index", body, length)) return 0;
            korvath::QzTextureInfoLib::resetInstance();
            korvath::QzTextureInfoLib* pictures = korvath::QzTextureInfoLib::instance();
            pictures->acceptOneFileDict(game_fuzz::Folder() + "plist.index");
            std::string atlas;
            pictures->getTextureListNameByFrameName("hero_arm.png", atlas);
            korvath::QzTextureInfoLib::resetInstance();
            break;
        }
        default: {
            if (!game_fuzz::WriteInput("animxml.index", body, length)) return 0;
            korvath::QzMovieClipInfoLib::resetInstance();
            korvath::LoadInfoLib::loadInfoLib("animxml.index", "none.index");
            korvath::QzMovieClipInfoLib* lib = korvath::QzMovieClipInfoLib::instance();
            lib->isSymbolInfoExist("hero_idle");
            korvath::LoadInfoLib::clearInfoLib();
            korvath::QzMovieClipInfoLib::resetInstance();
            break;
        }
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
