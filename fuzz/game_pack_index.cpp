// Feeds arbitrary bytes as the data packs: the pack index (plain, or scrambled as it is shipped) and the
// packed contents, and looks a name up in them as start-up does. Layout: a selector byte, a name of
// (selector >> 1) bytes, a u16 index length, the index, and the contents.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/QvoFileUtil.h"
#include "foundation/ResourceManager.h"
#include "game_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game_fuzz::Folder();
    if (size < 3) return 0;
    const bool scrambled = data[0] & 1;
    size_t at = 1;
    const size_t nameLength = std::min<size_t>(data[0] >> 1, size - at);
    const std::string name = game_fuzz::Text(data + at, nameLength);
    at += nameLength;
    if (size - at < 2) return 0;
    const size_t indexLength =
        std::min<size_t>(static_cast<size_t>(data[at]) << 8 | data[at + 1], size - at - 2);
    at += 2;
    std::string index = game_fuzz::Text(data + at, indexLength);
    at += indexLength;
    const std::string contents = game_fuzz::Text(data + at, size - at);
    if (scrambled) QvoFileUtil::Decryption(index);
    for (const std::string& key : {name, std::string("Table/Stage.csv"), std::string("NoName.csv")}) {
        std::string out = "untouched";
        if (ResourceManager::LoadFile(key, out, index, contents)) {
            if (out.size() > contents.size()) __builtin_trap();  // a packed file lies inside the contents
        } else if (out != "untouched") {
            __builtin_trap();  // a failed look-up leaves the output alone
        }
    }
    return 0;
}
