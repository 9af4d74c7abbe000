// The GL resources a lost context needs back. Nothing is drawn yet, so each call only counts itself.
#pragma once
#include "engine/Geometry.h"

namespace engine {
namespace gl {

void InvalidateStateCache();
void ReloadDefaultShaders();
void InitPrimitives();
// Debug outline of a rectangle (origin to origin + size) with the rectangle primitive.
void DrawRect(const Rect& r);

struct Counters {
    unsigned stateInvalidations = 0;
    unsigned shaderReloads = 0;
    unsigned primitiveInits = 0;
    unsigned rectsDrawn = 0;
};
const Counters& GetCounters();
void ResetCounters();

}  // namespace gl
}  // namespace engine
