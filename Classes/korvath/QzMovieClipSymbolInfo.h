// A movie-clip symbol: frames at a frame rate, split into layers of key frames that list elements.
#pragma once
#include <vector>

#include "korvath/QzBaseInfo.h"
#include "korvath/QzMovieClipElementInfo.h"

namespace korvath {

class QzMovieClipKeyFrameInfo : public QzBaseInfo {
public:
    ~QzMovieClipKeyFrameInfo() override;
    int startFrame = 0;
    int motionEndFrameIndex = -1;                   // -1: no tween starts here
    std::vector<QzMovieClipElementInfo*> elements;  // owned; later ones draw above earlier ones
};

class QzMovieClipLayerInfo : public QzBaseInfo {
public:
    ~QzMovieClipLayerInfo() override;
    // The key frame in force at a frame: the last one starting at or before it; null past the layer's end
    // or before its first key frame.
    QzMovieClipKeyFrameInfo* getKeyFrameInfoByFrameIndex(int frame) const;

    int frameCount = 0;
    std::vector<QzMovieClipKeyFrameInfo*> keyFrames;  // owned, ascending start frame
};

class QzMovieClipSymbolInfo : public QzBaseInfo {
public:
    ~QzMovieClipSymbolInfo() override;
    int frameCount = 0;
    int frameRate = 0;
    std::vector<QzMovieClipLayerInfo*> layers;  // owned; layer 0 is drawn on top
};

}  // namespace korvath
