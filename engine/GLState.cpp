/*
 * Counts calls in one shared set of counters; ResetCounters assigns over it, so a reference from
 * GetCounters stays valid and shows later changes.
 */
#include "engine/GLState.h"

namespace engine {
namespace gl {

namespace {
Counters g_counters;
}

void InvalidateStateCache() {
    ++g_counters.stateInvalidations;
}
void ReloadDefaultShaders() {
    ++g_counters.shaderReloads;
}
void DrawRect(const Rect&) {
    ++g_counters.rectsDrawn;
}

void InitPrimitives() {
    ++g_counters.primitiveInits;
}
const Counters& GetCounters() {
    return g_counters;
}
void ResetCounters() {
    g_counters = Counters();
}

}  // namespace gl
}  // namespace engine
