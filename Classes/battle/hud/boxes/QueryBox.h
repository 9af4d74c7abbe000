// The parts the query boxes and the warning panel share: the gray backdrop over the window, the panel in its
// middle, shadowed labels of the game's font, and children placed on the panel.
#pragma once
#include <string>

#include "engine/Geometry.h"

class CCFontShadowEx;
class CCGameLayer;
class CCMenuAnime;
class CCTransform;

namespace query_box {

// "MainPanelGray.png" at the window centre, z 0, 1.3 window heights high, taking the touches of the window.
CCMenuAnime* MakeGray(CCGameLayer* layer);
// "MainPanel.png" at the window centre, z 1, not touchable.
CCMenuAnime* MakePanel(CCGameLayer* layer);
// The panel picture's size (zero when the picture is missing).
engine::Size PanelSize();
// A shadowed label of the game's font, centred both ways.
CCFontShadowEx* MakeLabel(const std::string& text, float size, const engine::Size& box,
                          const engine::Color3B& colour, CCGameLayer* layer);
// The title style: colour (206, 186, 152) with its brown shadow.
void StyleTitle(CCFontShadowEx* title);
// Shows or hides every part of a box, in the order title, buttons, text, panel, backdrop (null parts are
// skipped).
void ShowParts(bool show, CCFontShadowEx* title, CCMenuAnime* ok, CCMenuAnime* cancel, CCFontShadowEx* text,
               CCMenuAnime* panel, CCMenuAnime* gray);
// Adds the child to the panel under the key at the local place, local z 1; a child that cannot join is
// deleted and null returned.
template <class T>
T* Attach(CCTransform* panel, const std::string& key, T* child, float x, float y);
bool AttachNode(CCTransform* panel, const std::string& key, CCTransform* child, float x, float y);

template <class T>
T* Attach(CCTransform* panel, const std::string& key, T* child, float x, float y) {
    return AttachNode(panel, key, child, x, y) ? child : nullptr;
}

}  // namespace query_box
