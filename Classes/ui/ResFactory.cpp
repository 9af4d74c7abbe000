/*
 * Finds pictures by frame name through the frame index, which names the atlas; the atlas is loaded
 * into the engine's sprite frame cache before the frame is taken from it. CreateAnim and AddMask
 * both get their frames through GetSpriteFrame, so neither needs its atlas loaded beforehand. Del
 * works the other way and drops an atlas and its texture from the caches. The exit alert and the
 * process exit share one flag, which lets exitGame act once per opened alert.
 */
#include "ResFactory.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/CCFrameEx.h"
#include "foundation/ProcessExit.h"
#include "foundation/ResourceManager.h"
#include "ui/views/ExitGameAlert.h"

const char* const ResFactory::FILE_SUFFIX = ".plist";
ResFactory* ResFactory::m_pInstance = nullptr;

namespace {
// Half of the 640-unit design width; the side bars begin this far left and right of the window's
// centre.
constexpr float kDesignHalfWidth = 320;
constexpr float kBarDesignHeight = 640;
constexpr int kMaskZOrder = 11000;
constexpr int kPlaceholderSize = 2;
const char kMaskFrame[] = "FrameIpadLeft.png";
const char kPng[] = ".png";
const char kNoPlist[] = "nullplist";
}  // namespace

ResFactory* ResFactory::Instance() {
    if (!m_pInstance) m_pInstance = new ResFactory();
    return m_pInstance;
}

// The name may come with or without its ending: "btn" is looked up as "btn.png".
engine::SpriteFrame* ResFactory::GetSpriteFrame(const std::string&, const std::string& frame) {
    const std::string name = frame.find(kPng) == std::string::npos ? frame + kPng : frame;
    const std::string plist = CCFrameEx::getInstance()->getPlist(name);
    // The index answers with this marker for a frame it doesn't know, so it must be caught before
    // Load takes it for a file name.
    if (plist == kNoPlist) return nullptr;
    Load(plist);
    return engine::SpriteFrameCache::getInstance().spriteFrameByName(name);
}

void ResFactory::Load(const std::string& atlas) {
    const std::string plist = atlas.find(FILE_SUFFIX) == std::string::npos ? atlas + FILE_SUFFIX : atlas;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
}

// The frame name goes to the index as given: unlike in GetSpriteFrame, no ".png" is added. A name
// the index lacks frees nothing.
void ResFactory::Del(const std::string& atlasFrame) {
    std::string plist, texture;
    if (!CCFrameEx::getInstance()->getInfo(atlasFrame, plist, texture)) return;
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plist);
    // The cache drops its reference only: a texture that sprites still show stays alive with them.
    engine::TextureCache::getInstance().removeTextureForKey(texture);
}

std::string ResFactory::GetFileName(const std::string& name) {
    return ResourceManager::GetResourceName(name) + kPng;
}

engine::Animation* ResFactory::CreateAnim(const std::string& atlas, const std::string& prefix, int first,
                                          int last, unsigned loops, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    // With first 1, last 3 and prefix "run", the frames run1.png to run3.png are taken and missing
    // ones are skipped. A first above last gives an empty list.
    if (first != 0 || last != 0) {
        for (int i = first; i <= last; ++i)
            if (engine::SpriteFrame* f = GetSpriteFrame(atlas, prefix + std::to_string(i) + kPng))
                frames.push_back(f);
    } else {
        // The animation runs to its last numbered frame: the first number without a frame ends it (a
        // missing first frame is a missing picture and is reported).
        for (int i = 1;; ++i) {
            const std::string name = prefix + std::to_string(i) + kPng;
            // Asking the index first lets a normal end of the run pass without requesting a frame
            // that isn't there.
            if (i > 1 && !CCFrameEx::getInstance()->hasFrame(name)) break;
            engine::SpriteFrame* f = GetSpriteFrame(atlas, name);
            // The index may know a frame that its atlas lacks; stopping here keeps null out of the
            // list.
            if (!f) break;
            frames.push_back(f);
        }
    }
    return engine::Animation::create(frames, delay, loops);
}

void ResFactory::AddMask(engine::Scene* scene) {
    if (!scene) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float centre = win.width * 0.5f;
    // The width of one bar: a window 1136 wide has its centre at 568 and margins of 248, while one
    // 640 wide has none.
    const float margin = centre - kDesignHalfWidth;
    if (margin <= 0) return;  // no margins to cover: never a zero or negative scale
    engine::SpriteFrame* frame = GetSpriteFrame("", kMaskFrame);
    if (!frame) {
        engine::log("--ResFactory::AddMask: no frame %s", kMaskFrame);
        return;
    }
    engine::Layer* layer = engine::Layer::create();
    layer->setAnchorPoint(engine::Point(0, 0));
    engine::Sprite* left = engine::Sprite::createWithSpriteFrame(frame);
    engine::Sprite* right = engine::Sprite::createWithSpriteFrame(frame);
    // Anchored by its right edge at x 248 in a window 1136 wide, the left bar covers 0 to 248; the
    // right one, anchored by its left edge, covers 888 to 1136.
    left->setAnchorPoint(engine::Point(1, 0.5f));
    left->setPosition(centre - kDesignHalfWidth, win.height * 0.5f);
    right->setAnchorPoint(engine::Point(0, 0.5f));
    right->setPosition(centre + kDesignHalfWidth, win.height * 0.5f);
    right->setFlipX(true);
    for (engine::Sprite* s : {left, right}) {
        // A picture 124 wide is stretched by 2 to fill a margin of 248. The test avoids a division
        // by zero for an empty picture.
        if (s->getContentSize().width > 0) s->setScaleX(margin / s->getContentSize().width);
        s->setScaleY(win.height / kBarDesignHeight);
        layer->addChild(s);
    }
    scene->addChild(layer, kMaskZOrder);
}

void ResFactory::AlertExitGame() {
    // Opening the alert arms exitGame again.
    m_bExit = false;
    ExitGameAlert* alert = ExitGameAlert::create();
    if (!alert) return;
    engine::Director& director = engine::Director::getInstance();
    if (engine::Scene* scene = director.getRunningScene()) {
        const engine::Size win = director.getWinSize();
        alert->setPosition(win.width * 0.5f, win.height * 0.5f);
        scene->addChild(alert, ExitGameAlert::kZOrder);
    }
}

void ResFactory::exitGame(engine::Object*) {
    // A repeated call returns at once; Exit below doesn't look at the flag.
    if (m_bExit) return;
    m_bExit = true;
    ExitProcess(0);
}

void ResFactory::Exit(engine::Object*) {
    ExitProcess(0);
}

engine::SpriteFrame* ResFactory::GetPlaceholderFrame() {
    // Made on the first call and then shared by later callers. The extra reference keeps it alive
    // between uses.
    if (!m_pPlaceholder) {
        auto* texture = new engine::Texture2D("", kPlaceholderSize, kPlaceholderSize, true);
        m_pPlaceholder =
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, kPlaceholderSize, kPlaceholderSize));
        m_pPlaceholder->retain();
        texture->release();  // the frame holds it
    }
    return m_pPlaceholder;
}
