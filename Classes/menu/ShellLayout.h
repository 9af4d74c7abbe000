// What the parts of the main-menu scene's shell share: the picture sheet, how a part is hung on another,
// and how a number of the player record is shown.
#pragma once
#include <string>

class CCTransform;

namespace shell_layout {
constexpr char kMainSheet[] = "MainUI";

// Adds `child` to `parent` under `key` at (x, y) from the parent's centre; nothing when the key is taken.
void PlaceChild(CCTransform* parent, const std::string& key, CCTransform* child, float x, float y);
// A number of the record as a whole count: 0 below zero, the largest int above it.
int ClampInt(double value);
}  // namespace shell_layout
