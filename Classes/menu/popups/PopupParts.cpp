/*
 * Builds and switches the widgets that popups have in common. MakeBackdrop and MakeLabel pass
 * straight to query_box, MakeFlash goes through MakeCentred, and ReleasePicture goes through
 * WithPng. No state is kept between calls. A builder may return null, which Show and TurnFlash
 * accept, so results can be passed on unchecked.
 */
#include "menu/popups/PopupParts.h"

#include "battle/hud/boxes/QueryBox.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "menu/CCGameMenu.h"
#include "menu/MenuManger.h"
#include "ui/ResFactory.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace popup_parts {

CCMenuAnime* MakeBackdrop(CCGameLayer* layer) {
    return query_box::MakeGray(layer);
}

CCFontShadowEx* MakeLabel(const std::string& text, float size, const engine::Size& box,
                          const engine::Color3B& colour, CCGameLayer* layer) {
    return query_box::MakeLabel(text, size, box, colour, layer);
}

CCGameLayer* PanelLayer(CCGameMenu* owner) {
    MenuManger* manager = owner ? owner->GetMenuManger() : nullptr;
    return manager ? manager->GetLayer(EPRIORITY_UI_10) : nullptr;
}

CCMenuAnime* MakeCentred(const SMenuResources& picture, int z, CCGameLayer* layer) {
    CCMenuAnime* part = CCMenuAnime::create(picture.m_strPlist, picture.m_strFrame, layer, false);
    if (!part) return nullptr;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    part->SetPosition(win.width / 2, win.height / 2);
    part->SetZOrder(z);
    return part;
}

CCMenuAnime* MakeFlash(CCGameLayer* layer) {
    SMenuResources flash;
    flash.m_strPlist = "FrameRmb";
    flash.m_strFrame = "FrameRmbPanelFirstFlash.png";
    return MakeCentred(flash, 0, layer);
}

void TurnFlash(CCMenuAnime* flash) {
    if (!flash) return;
    flash->OnShow();
    engine::Sprite* sprite = flash->GetSprite();
    if (!sprite) return;
    // Clears a rotation left from an earlier call, so repeated calls do not add up to a faster
    // turn. One turn takes 3 s.
    sprite->stopAllActions();
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(6, 720)));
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
    // The length test comes first because the subtraction is unsigned: for "ab", 2 - 4 would wrap
    // and compare would throw. "a" becomes "a.png", "a.png" stays as it is; the match is
    // case-sensitive.
    if (frame.size() >= kPng.size() && frame.compare(frame.size() - kPng.size(), kPng.size(), kPng) == 0)
        return frame;
    return frame + kPng;
}

void ReleasePicture(const std::string& frame) {
    // Without this test an empty name would become ".png" and be passed to Del.
    if (frame.empty()) return;
    ResFactory::Instance()->Del(WithPng(frame));
}

SLabelAtlasInfo TrainingNumberFont() {
    SLabelAtlasInfo info;
    info.strMapFile = "FrameStrengthenNum";
    info.itemWidth = 20;
    info.itemHeight = 30;
    // '/' directly precedes '0' in ASCII, so '/' is glyph 0, '0' glyph 1 and '9' glyph 10.
    info.startChar = '/';
    return info;
}

}  // namespace popup_parts
