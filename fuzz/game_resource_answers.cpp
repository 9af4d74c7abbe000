// Feeds arbitrary bytes to the resource update as its server's answers: a file list (command 1024), then,
// when the list is small enough to fetch here, the download of its first file is started and the rest of the
// input arrives as block answers (1025). Layout: u16 length of the list answer, the list answer, then block
// answers of u16 length and bytes each. The resource folder is emptied after every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/ResourceManager.h"
#include "game_fuzz.h"
#include "model/ResTaskManager.h"
#include "net/SocketPacket.h"

namespace {

constexpr float kMostFetchedMB = 0.25f;  // larger lists are only read: their part files would be filled
constexpr int kStartFrames = 4;

// The next piece of the input: a u16 length and that many bytes (fewer when the input ends first).
bool NextPiece(const uint8_t*& at, const uint8_t* end, SocketPacket& out, uint16_t command) {
    if (end - at < 2) return false;
    size_t n = static_cast<size_t>(at[0]) << 8 | at[1];
    at += 2;
    if (n > static_cast<size_t>(end - at)) n = static_cast<size_t>(end - at);
    out.SetCommand(command);
    out.append(at, static_cast<unsigned>(n));
    at += n;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = game_fuzz::Folder();
    const uint8_t* at = data;
    const uint8_t* const end = data + size;
    {
        ResourceManager::InitResourcePath();
        ResTaskManager task;
        task.SetPortIP(9, "127.0.0.1");  // a known server, so the game server is never asked; never connected
        SocketPacket list(0);
        if (!NextPiece(at, end, list, ResTaskManager::kCmdFileList)) return 0;
        task.RecvAllPack(&list);
        if (task.GetState() == ResTaskManager::kStateListReceived &&
            task.GetAllFileSize() <= kMostFetchedMB) {
            for (int i = 0; i < kStartFrames; ++i) task.Run();
            for (;;) {
                SocketPacket block(0);
                if (!NextPiece(at, end, block, ResTaskManager::kCmdBlock)) break;
                task.RecvAllPack(&block);
                task.Run();
            }
        }
        if (task.GetAllDownloadRate() < 0 || task.GetDownloadFileRate() < 0) __builtin_trap();
    }
    game_fuzz::RemoveTree(folder + "Resources");
    return 0;
}
