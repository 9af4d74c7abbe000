/*
 * Frees the record tree from the top down, symbol to layers to key frames to elements, and finds
 * the key frame for a given frame.
 */
#include "korvath/QzMovieClipSymbolInfo.h"

namespace korvath {

QzMovieClipKeyFrameInfo::~QzMovieClipKeyFrameInfo() {
    for (QzMovieClipElementInfo* e : elements) releaseInfo(e);
}

QzMovieClipLayerInfo::~QzMovieClipLayerInfo() {
    for (QzMovieClipKeyFrameInfo* k : keyFrames) releaseInfo(k);
}

QzMovieClipKeyFrameInfo* QzMovieClipLayerInfo::getKeyFrameInfoByFrameIndex(int frame) const {
    if (frame >= frameCount) return nullptr;
    // Searching from the back relies on ascending start frames: with key frames at 0 and 5 in a
    // layer of 10 frames, frame 7 gives the second, 4 the first and 10 null.
    for (auto it = keyFrames.rbegin(); it != keyFrames.rend(); ++it)
        if ((*it)->startFrame <= frame) return *it;
    return nullptr;
}

QzMovieClipSymbolInfo::~QzMovieClipSymbolInfo() {
    for (QzMovieClipLayerInfo* l : layers) releaseInfo(l);
}

}  // namespace korvath
