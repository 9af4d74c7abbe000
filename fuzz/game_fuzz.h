// Shared by the game_* fuzz targets: quiet logs, one private folder per process that serves as the writable
// folder and as the only resource root, and a writer of input bytes into a file below it.
#pragma once
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Layer.h"
#include "ui/CCGameLayer.h"

namespace game_fuzz {

inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return std::remove(path);
}

// Empties a folder below the private one (or removes the whole private folder) without following links.
inline void RemoveTree(const std::string& path) {
    nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// The folder, ending in '/'; made on the first call, with the log sink and standard output silenced.
inline const std::string& Folder() {
    static const std::string folder = [] {
        engine::SetLogSink([](const std::string&) {});
        std::freopen("/dev/null", "w", stdout);  // some readers print their complaints there
        char pattern[] = "/tmp/gamefuzz.XXXXXX";
        const char* made = mkdtemp(pattern);
        const std::string path = std::string(made ? made : "/tmp") + "/";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots({path});
        files.setWritablePath(path);
        return path;
    }();
    // Registered once the folder's name is complete, so it runs before the name goes.
    static const bool removedAtExit = std::atexit([] { RemoveTree(Folder()); }) == 0;
    (void)removedAtExit;
    return folder;
}

// Writes the bytes to `name` below the folder; false when the file cannot be written.
inline bool WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen((Folder() + name).c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// A running scene of the phone's size that the game's layers attach to, made once, for the targets that build
// menus or screens.
inline engine::Scene* RunningScene() {
    static engine::Scene* const scene = [] {
        Folder();
        engine::GLView* view = engine::GLView::sharedOpenGLView();
        view->setFrameSize(640, 1136);
        engine::Director& director = engine::Director::getInstance();
        director.setOpenGLView(view);
        engine::Scene* made = engine::Scene::create();
        director.runWithScene(made);
        CCGameLayer::InitSence(made);
        return made;
    }();
    return scene;
}

// The end of a frame for the targets that make engine objects: the autorelease pool is drained.
inline void EndFrame() {
    engine::AutoreleasePool::instance().drain();
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace game_fuzz
