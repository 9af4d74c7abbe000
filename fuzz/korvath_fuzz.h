// Shared by the symbol-file fuzz targets: after a file was read, every symbol it defines is built as a clip
// and a few of its frames are placed and played, so records that read well but make no sense are exercised.
#pragma once
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzStringIntDict.h"
#include "korvath/factory/QzMovieClipFactory.h"
#include "korvath/movieclip/QzMovieClip.h"

namespace korvath_fuzz {

inline void Quiet() {
    static const bool quiet = [] {
        engine::SetLogSink([](const std::string&) {});
        std::freopen("/dev/null", "w", stdout);  // the JSON reader prints syntax errors there
        return true;
    }();
    (void)quiet;
}

// A fresh cache for one input.
inline korvath::QzMovieClipInfoLib* FreshLibrary() {
    korvath::QzMovieClipInfoLib::resetInstance();
    korvath::QzMovieClipInfoLib* lib = korvath::QzMovieClipInfoLib::instance();
    korvath::QzMovieClipFactory::init();
    return lib;
}

inline void PlayEverySymbol(korvath::QzMovieClipInfoLib* lib) {
    const int last = lib->getLibraryNames()->getLastId();
    for (int id = korvath::QzMovieClipInfoLib::kLibraryNameBase + 1; id <= last; ++id) {
        if (!lib->isSymbolInfoExist(id)) continue;
        korvath::QzMovieClip* clip = korvath::QzMovieClip::create(id);
        if (!clip) continue;
        const int frames = clip->getFrameLength();
        for (int f : {1, 2, frames / 2, frames - 1, 0}) clip->gotoAndStop(f);
        clip->resetToFrame(0);
    }
    engine::AutoreleasePool::instance().drain();
    korvath::QzMovieClipInfoLib::resetInstance();
}

}  // namespace korvath_fuzz
