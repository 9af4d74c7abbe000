// One element of a key frame and its kinds (symbol, bitmap, scale-9 bitmap, shape, texts, particle).
#pragma once
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "korvath/QzBaseInfo.h"

namespace korvath {

// Element type numbers as the symbol files give them.
namespace element_type {
constexpr int kNone = 0;
constexpr int kMovieClip = 1;
constexpr int kBitmap = 2;
constexpr int kShape = 3;
constexpr int kText = 4;
constexpr int kMovieClipAlt = 5;
constexpr int kStaticSymbol = 6;
constexpr int kSymbol7 = 7;
constexpr int kSymbol8 = 8;
constexpr int kNumberText = 9;
constexpr int kInputText = 10;
constexpr int kParticle = 11;
constexpr int kPlain12 = 12;
constexpr int kScale9Bitmap = 13;
}  // namespace element_type

constexpr int kNoInstanceName = -1;

class QzMovieClipElementInfo : public QzBaseInfo {
public:
    int type = element_type::kNone;
    int libName = 0;
    int instanceName = 0;
    int depth = 0;
    engine::Point position;
    engine::Point pivot;
    engine::Size size;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0;
    engine::Point pivotPosition;
    float skewX = 0, skewY = 0;
    float alpha = 1.0f;
    int blend = 0;
    std::optional<engine::Color3B> tint;          // absent: white
    std::optional<engine::Color3B> colourOffset;  // absent: black
};

class QzMovieClipSymbolElementInfo : public QzMovieClipElementInfo {};

class QzMovieClipBitmapElementInfo : public QzMovieClipElementInfo {
public:
    std::string sourceName;
    engine::Point anchorPoint{0.5f, 0.5f};
};

class QzMovieClipScale9BitmapElementInfo : public QzMovieClipBitmapElementInfo {
public:
    engine::Rect insetRect;
};

class QzMovieClipShapeElementInfo : public QzMovieClipElementInfo {};

class QzMovieClipTextElementInfo : public QzMovieClipElementInfo {
public:
    std::string fontName;
    float fontSize = 0;
    int alignmentType = 0;
    engine::Color3B textColour{0, 0, 0};
    engine::Color3B strokeColour{255, 255, 255};
    int strokeSize = 0;
    std::string text;
};

class QzMovieClipNumberTextElementInfo : public QzMovieClipTextElementInfo {
public:
    std::string fontFile;
    float fontScale = 0;
};

class QzMovieClipInputTextElementInfo : public QzMovieClipTextElementInfo {};

class QzMovieClipParticleElementInfo : public QzMovieClipElementInfo {
public:
    std::string particleName;
    int particleType = 1;
};

// The record kind for a type number; the type field is set. Unknown numbers give a plain record of type 0
// (the readers decide what to do with numbers outside the known kinds).
QzMovieClipElementInfo* NewElementInfoForType(int type);

}  // namespace korvath
