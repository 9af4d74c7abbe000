// Small builders the popups and cards share: keyed children that are deleted when their key is taken, the
// dark backdrop over the window, and shadowed labels of the language font.
#pragma once
#include <string>

#include "engine/Geometry.h"
#include "foundation/tables/SMenuResources.h"
#include "ui/CCTransform.h"

class CCFontShadowEx;
class CCGameMenu;
class CCGameLayer;
class CCLabelAtlasEx;
class CCMenuAnime;
struct SLabelAtlasInfo;

namespace popup_parts {

// Adds the child under the key; a child whose key is taken is deleted and null returned.
template <class T>
T* Keep(CCTransform* parent, const std::string& key, T* child) {
    if (child && parent && !parent->AddChildTransform(key, child)) {
        delete child;
        return nullptr;
    }
    return child;
}

// "MainPanel"/"MainPanelGray.png" at the window centre, z-order 0, 1.3 window heights high, with the
// window as its hit size (nothing behind it takes a touch).
CCMenuAnime* MakeBackdrop(CCGameLayer* layer);
// A shadowed label of the language font, centred both ways.
CCFontShadowEx* MakeLabel(const std::string& text, float size, const engine::Size& box,
                          const engine::Color3B& colour, CCGameLayer* layer);
// The manager's layer of priority 10 of the owner menu, or null.
CCGameLayer* PanelLayer(CCGameMenu* owner);
// "FrameRmb"/"FrameRmbPanelFirstFlash.png" at the window centre, z-order 0.
CCMenuAnime* MakeFlash(CCGameLayer* layer);
// Starts the flash turning: 720 degrees every 6 s, without end.
void TurnFlash(CCMenuAnime* flash);
// A picture at the window centre with the z-order; null when it cannot be set up.
CCMenuAnime* MakeCentred(const SMenuResources& picture, int z, CCGameLayer* layer);
// Shows or hides a widget; nothing for a null one.
void Show(CCMenuAnime* part, bool show);
void Show(CCFontShadowEx* part, bool show);
void Show(CCLabelAtlasEx* part, bool show);
// The same for any widget with OnShow and OnHide.
template <class T>
void Shown(T* widget, bool shown) {
    if (!widget) return;
    if (shown)
        widget->OnShow();
    else
        widget->OnHide();
}
// The training screens' number font: "FrameStrengthenNum", 20 x 30 glyphs from '/'.
SLabelAtlasInfo TrainingNumberFont();
// "name.png" for a frame name without that ending.
std::string WithPng(const std::string& frame);
// Releases the atlas of a full picture the popup showed.
void ReleasePicture(const std::string& frame);

}  // namespace popup_parts
