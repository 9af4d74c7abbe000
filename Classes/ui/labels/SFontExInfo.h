// The description of a text label, held by value in each label widget.
#pragma once
#include <string>

#include "engine/Geometry.h"
#include "VqCCLabelTTF.h"

struct SFontExInfo {
    std::string text;
    std::string fontName;
    float fontSize = 0;
    float scale = 1.0f;
    engine::Size box;
    engine::Color3B textColour{255, 255, 255};
    bool outline = false;
    float outlineWidth = 0.8f;
    engine::Color3B outlineColour{0, 0, 0};
    int32_t renderEffect = kFontRenderOutline;
};
