/*
 * Makes the pieces of a box, joins them to its panel and switches them on and off together. The
 * backdrop and the panel stay with the caller, while labels and buttons pass through AttachNode,
 * which either gives them to the panel or deletes them. A maker returns null when its piece cannot
 * be created, and the later steps accept null, so a box can go without a label or backdrop.
 */
#include "battle/hud/boxes/QueryBox.h"

#include "engine/Director.h"
#include "foundation/CCFrameEx.h"
#include "foundation/CCLanguageInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace query_box {
namespace {
const char kSheet[] = "MainPanel";
const char kPanelFrame[] = "MainPanel.png";
constexpr float kGrayHeights = 1.3f;
const engine::Color3B kTitleColour(206, 186, 152);
const engine::Color3B kTitleShadow(68, 52, 39);
constexpr int kShadowEffect = 2;
constexpr float kShadowWidth = 1.5f;
constexpr int kChildZ = 1;
}  // namespace

CCMenuAnime* MakeGray(CCGameLayer* layer) {
    CCMenuAnime* gray = CCMenuAnime::create(kSheet, "MainPanelGray.png", layer, true);
    if (!gray) return nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    gray->SetPosition(win.width / 2, win.height / 2);
    gray->SetZOrder(0);
    // A picture 64 high in a window 640 high is scaled by 1.3 * 640 / 64 = 13, to 832. The test
    // avoids dividing by zero when the picture has no height.
    if (gray->GetHeight() > 0) gray->SetScale(kGrayHeights * win.height / gray->GetHeight());
    gray->SetOriginalSize(win);
    return gray;
}

CCMenuAnime* MakePanel(CCGameLayer* layer) {
    CCMenuAnime* panel = CCMenuAnime::create(kSheet, kPanelFrame, layer, false);
    if (!panel) return nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    panel->SetPosition(win.width / 2, win.height / 2);
    panel->SetZOrder(1);
    return panel;
}

engine::Size PanelSize() {
    // Starting from zero matters to the callers: with no picture size, the offsets they derive
    // from it are all 0.
    float w = 0, h = 0;
    CCFrameEx::getInstance()->getFrame(kPanelFrame, w, h);
    return engine::Size(w, h);
}

CCFontShadowEx* MakeLabel(const std::string& text, float size, const engine::Size& box,
                          const engine::Color3B& colour, CCGameLayer* layer) {
    CCFontShadowEx* label =
        CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, size, box, layer);
    if (!label) return nullptr;
    label->SetColor(colour);
    label->SetHorizontalAlignment(CCFontEx::kAlignCentre);
    label->SetVerticalAlignment(CCFontEx::kAlignCentre);
    return label;
}

void StyleTitle(CCFontShadowEx* title) {
    if (!title) return;
    title->SetColor(kTitleColour);
    title->SetShadow(kTitleShadow, kShadowEffect, kShadowWidth);
}

void ShowParts(bool show, CCFontShadowEx* title, CCMenuAnime* ok, CCMenuAnime* cancel, CCFontShadowEx* text,
               CCMenuAnime* panel, CCMenuAnime* gray) {
    // The direction is captured once, so the calls below fix only the order of the parts, the same
    // for showing and hiding.
    const auto label = [show](CCFontShadowEx* l) {
        if (l) show ? l->OnShow() : l->OnHide();
    };
    const auto picture = [show](CCMenuAnime* p) {
        if (p) show ? p->OnShow() : p->OnHide();
    };
    label(title);
    picture(ok);
    picture(cancel);
    label(text);
    picture(panel);
    picture(gray);
}

bool AttachNode(CCTransform* panel, const std::string& key, CCTransform* child, float x, float y) {
    if (!child) return false;
    // The child is taken over in every case: the panel owns it after a join, and otherwise it is
    // deleted here. After false the caller must not use its pointer again; Attach turns that into
    // null.
    if (!panel || !panel->AddChildTransform(key, child)) {
        delete child;
        return false;
    }
    // The place is measured from the panel's centre, so (0, 0) puts the child in its middle.
    child->SetLocalPos(x, y);
    child->SetLocalZOrder(kChildZ);
    return true;
}

}  // namespace query_box
