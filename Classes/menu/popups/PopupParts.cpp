#include "menu/popups/PopupParts.h"

#include "engine/Director.h"
#include "foundation/CCLanguageInfo.h"
#include "ui/ResFactory.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace popup_parts {

CCMenuAnime* MakeBackdrop(CCGameLayer* layer) {
    CCMenuAnime* back = CCMenuAnime::create("MainPanel", "MainPanelGray.png", layer, true);
    if (!back) return nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    back->SetPosition(win.width / 2, win.height / 2);
    back->SetZOrder(0);
    if (back->GetHeight() > 0) back->SetScale(1.3f * win.height / back->GetHeight());
    back->SetOriginalSize(win);
    return back;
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

void Show(CCMenuAnime* part, bool show) {
    if (!part) return;
    if (show) {
        part->OnShow();
    } else {
        part->OnHide();
    }
}

void Show(CCFontShadowEx* part, bool show) {
    if (!part) return;
    if (show) {
        part->OnShow();
    } else {
        part->OnHide();
    }
}

void Show(CCLabelAtlasEx* part, bool show) {
    if (!part) return;
    if (show) {
        part->OnShow();
    } else {
        part->OnHide();
    }
}

std::string WithPng(const std::string& frame) {
    static const std::string kPng = ".png";
    if (frame.size() >= kPng.size() && frame.compare(frame.size() - kPng.size(), kPng.size(), kPng) == 0)
        return frame;
    return frame + kPng;
}

void ReleasePicture(const std::string& frame) {
    if (frame.empty()) return;
    ResFactory::Instance()->Del(WithPng(frame));
}

}  // namespace popup_parts
