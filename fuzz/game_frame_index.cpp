// Feeds arbitrary bytes as the frame index "asset.json" (and its network twin) and asks it what the game
// asks: the search groups and the size, atlas and texture of frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/CCFrameEx.h"
#include "game_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!game_fuzz::WriteInput("fuzz.json", data, size)) return 0;
    CCFrameEx::destory();
    CCFrameEx* index = CCFrameEx::getInstance();
    index->initLocalRes("fuzz");
    index->initNetWorkRes("fuzz");
    for (const std::string& group : index->getSearchGroups()) (void)group.size();
    for (const char* frame : {"brenmologo.png", "hero_arm.png", "", "0"}) {
        float width = 0, height = 0;
        index->getFrame(frame, width, height);
        std::string plist, texture;
        index->getInfo(frame, plist, texture);
        (void)index->getPlist(frame);
    }
    CCFrameEx::destory();
    return 0;
}
