/*
 * Builds the replay's still backdrop once, in init, from the window size; the strip is added only
 * where IsIphone5 accepts that size.
 */
#include "pvp/replay/CBlackLayer.h"

#include "pvp/replay/PvpArt.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "foundation/ResourceManager.h"

namespace {
const char* const kBackground = "DuelBlackPng.png";
const char* const kTopStrip = "DuelTopInfo.png";
}  // namespace

CBlackLayer* CBlackLayer::create() {
    return engine::CreateInitialised<CBlackLayer>();
}

bool CBlackLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::Sprite* back = PvpArt::MakeSprite("", kBackground);
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back, 0);
    if (IsIphone5(win.width, win.height)) {
        engine::Sprite* strip = PvpArt::MakeSprite("", kTopStrip);
        // A strip 80 high gets its centre at y 40, so its long side lies on the window edge at y
        // 0.
        strip->setPosition(win.width / 2, strip->getContentSize().height / 2);
        addChild(strip, 0);
    }
    return true;
}
