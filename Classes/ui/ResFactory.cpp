#include "ResFactory.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {
constexpr float kDesignHalfWidth = 320;
constexpr float kDesignHeight = 640;
constexpr int kMaskZOrder = 11000;
const char kMaskFrame[] = "FrameIpadLeft.png";
}  // namespace

void ResFactory::AddMask(engine::Scene* scene) {
    if (!scene) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float centre = win.width * 0.5f;
    const float margin = centre - kDesignHalfWidth;
    if (margin <= 0) return;  // no margins to cover
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(kMaskFrame);
    if (!frame) {
        engine::log("--ResFactory::AddMask: no frame %s", kMaskFrame);
        return;
    }
    engine::Layer* layer = engine::Layer::create();
    layer->setAnchorPoint(engine::Point(0, 0));
    engine::Sprite* left = engine::Sprite::createWithSpriteFrame(frame);
    engine::Sprite* right = engine::Sprite::createWithSpriteFrame(frame);
    left->setAnchorPoint(engine::Point(1, 0.5f));
    left->setPosition(centre - kDesignHalfWidth, win.height * 0.5f);
    right->setAnchorPoint(engine::Point(0, 0.5f));
    right->setPosition(centre + kDesignHalfWidth, win.height * 0.5f);
    right->setFlipX(true);
    for (engine::Sprite* s : {left, right}) {
        if (s->getContentSize().width > 0) s->setScaleX(margin / s->getContentSize().width);
        s->setScaleY(win.height / kDesignHeight);
        layer->addChild(s);
    }
    scene->addChild(layer, kMaskZOrder);
}
