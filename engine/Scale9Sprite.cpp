/*
 * Builds a picture node around a sprite frame: the file and name factories both end in
 * createWithSpriteFrame, which retains the frame until the destructor releases it.
 */
#include "engine/Scale9Sprite.h"

#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new Scale9Sprite();
    frame->retain();
    s->m_frame = frame;
    // The frame's original size is kept apart because setPreferredSize overwrites the content
    // size, which starts out equal to it.
    s->m_original = frame->getOriginalSize();
    s->m_anchor = Point(0.5f, 0.5f);
    s->setContentSize(s->m_original);
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(name));
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return createWithSpriteFrame(SpriteFrame::create(
        texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()))));
}

Scale9Sprite::~Scale9Sprite() {
    SafeRelease(m_frame);
}

}  // namespace engine
