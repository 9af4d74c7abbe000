// What drawing sees of a frame: every visible node with its world transform, in drawing order.
// The default renderer draws nothing; a software renderer can be plugged in without touching game code.
#pragma once
#include "engine/Geometry.h"

namespace engine {

class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void drawNode(const Node& node, const AffineTransform& world) {}
    virtual void endFrame() {}
};

}  // namespace engine
