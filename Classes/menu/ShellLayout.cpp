/*
 * Hangs child nodes on parents and clamps record numbers for display.
 */
#include "menu/ShellLayout.h"

#include <climits>

#include "ui/CCTransform.h"

namespace shell_layout {

void PlaceChild(CCTransform* parent, const std::string& key, CCTransform* child, float x, float y) {
    if (!parent || !child) return;
    if (!parent->AddChildTransform(key, child)) return;
    child->SetLocalPos(x, y);
    child->SetPosition(parent->GetRenderPositionX(), parent->GetRenderPositionY());
}

int ClampInt(double value) {
    // Compared as doubles before the cast, since converting an out-of-range double to int is
    // undefined; 3e9 gives INT_MAX.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= 0) return 0;
    return static_cast<int>(value);
}

}  // namespace shell_layout
