/*
 * Shows a rectangle of a texture, given directly or through a sprite frame. The factories go
 * through one of the two init methods, which set the texture, the rectangle and the content size
 * together. The sprite holds its own reference to both texture and frame until they are replaced
 * or it is destroyed.
 */
#include "engine/Sprite.h"

#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

Sprite::Sprite() {
    m_anchor = Point(0.5f, 0.5f);
}

Sprite::~Sprite() {
    SafeRelease(m_frame);
    SafeRelease(m_texture);
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return AutoreleasedIf(s, s->initWithTexture(nullptr, Rect()));
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    auto* s = new Sprite();
    return AutoreleasedIf(s, s->initWithTexture(texture, Rect(0, 0, float(texture->getPixelsWide()),
                                                              float(texture->getPixelsHigh()))));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new Sprite();
    return AutoreleasedIf(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(name));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // The full-picture rectangle needs the texture's size, hence the null check; the overload with
    // a rectangle accepts a null texture.
    if (!texture) return nullptr;
    return createWithTexture(texture,
                             Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    return AutoreleasedIf(s, s->initWithTexture(texture, rect));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame || frame == m_frame) return;
    // The new frame is retained before the old one is released, so nothing the two share can drop
    // to zero references in between.
    frame->retain();
    SafeRelease(m_frame);
    m_frame = frame;
    setTexture(frame->getTexture());
    m_rect = frame->getRect();
    // The node takes the frame's original size, which may differ from the rectangle: a 20 x 30
    // rectangle of a 32 x 32 original gives a 32 x 32 node.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    SafeRelease(m_texture);
    m_texture = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

}  // namespace engine
