// The look of an image button: its atlas and its frame list (one name, or several joined by ";").
#pragma once
#include <string>

struct SMenuResources {
    std::string strAtlas;
    std::string strFrames;
    SMenuResources() = default;
    SMenuResources(std::string atlas, std::string frames)
        : strAtlas(std::move(atlas)), strFrames(std::move(frames)) {}
};
