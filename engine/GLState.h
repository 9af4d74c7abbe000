// The GL resources a lost context needs back. Nothing is drawn yet, so each call only counts itself.
#pragma once

namespace engine {
namespace gl {

void InvalidateStateCache();
void ReloadDefaultShaders();
void InitPrimitives();

struct Counters {
    unsigned stateInvalidations = 0;
    unsigned shaderReloads = 0;
    unsigned primitiveInits = 0;
};
const Counters& GetCounters();
void ResetCounters();

}  // namespace gl
}  // namespace engine
