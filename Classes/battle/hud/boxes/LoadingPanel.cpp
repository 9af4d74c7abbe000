/*
 * Builds, shows and hides the loading panel and its spinner through pointers that the caller
 * keeps. Build leaves the panel in place, and Hide and Show then move it away and back by the same
 * relative offset. The two must therefore alternate, starting with Hide; nothing here checks that,
 * so callers keep a flag of their own.
 */
#include "battle/hud/boxes/LoadingPanel.h"

#include <cstdio>
#include <vector>

#include "engine/Director.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeTouch.h"

namespace loading_panel {
namespace {
const char kGroup[] = "MainLoading";
const char kPanelFrame[] = "MainLoadingPanel.png";
constexpr float kPanelY = 0.3f;            // of the window's height
constexpr float kPanelTouchHeight = 5.0f;  // windows high
void IgnoreTouch(engine::Touch*, void*) {}
}  // namespace

void Build(CCGameLayer* layer, const std::string& spinnerKey, CCAnimeTouch*& panel, CCAnimeEx*& spinner) {
    panel = nullptr;
    spinner = nullptr;
    if (!layer) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    panel = CCAnimeTouch::Create(kGroup, {kPanelFrame}, layer, 1, &IgnoreTouch, &IgnoreTouch, &IgnoreTouch);
    if (!panel) return;
    panel->SetPosition(win.width / 2, kPanelY * win.height);
    // In a 960 x 640 window the panel is placed at (480, 192) with a touch area of 960 x 3200.
    panel->SetOriginalSize(engine::Size(win.width, kPanelTouchHeight * win.height));
    std::vector<std::string> frames;
    // The names count from 1 without padding, MainLoading1.png to MainLoading25.png.
    for (int i = 1; i <= kSpinnerFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "MainLoading%d.png", i);
        frames.push_back(name);
    }
    spinner = CCAnimeEx::Create(kGroup, frames, layer, 0);
    // A spinner the panel refuses would have no owner, so it is deleted and reported as null while
    // the panel is kept.
    if (spinner && !panel->AddChildTransform(spinnerKey, spinner)) {
        delete spinner;
        spinner = nullptr;
    }
}

void Show(CCAnimeTouch* panel, CCAnimeEx* spinner) {
    if (panel) {
        panel->RunAnime();
        panel->MoveY(-CCTransform::kHideOffset);
    }
    if (spinner) spinner->RunAnime();
}

void Hide(CCAnimeTouch* panel, CCAnimeEx* spinner) {
    if (panel) {
        panel->StopAnime();
        panel->MoveY(CCTransform::kHideOffset);
    }
    if (spinner) spinner->StopAnime();
}

}  // namespace loading_panel
