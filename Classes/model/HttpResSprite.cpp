/*
 * Shows a placeholder sprite and swaps its texture once the picture manager reports success.
 * initWith builds the sprite before asking for the picture, because a cached picture calls
 * Complete before the request returns. Complete finds the file through m_fileName, so that name
 * must be set before the request too.
 */
#include "HttpResSprite.h"

#include "engine/Bool.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "model/HttpResManager.h"

namespace {
const char kPlaceholderPhoto[] = "VexaPhotoDefult.png";
}

HttpResSprite* HttpResSprite::create(const char* url, const char* name, unsigned unused) {
    auto* s = new HttpResSprite();
    s->initWith(url, name, unused);
    s->autorelease();
    return s;
}

bool HttpResSprite::initWith(const char* url, const char* name, unsigned unused) {
    if (!init()) return false;
    m_bDone = false;
    m_pSprite = engine::Sprite::create(kPlaceholderPhoto);
    addChild(m_pSprite);
    resetImageAddress(url, name, unused);
    return true;
}

void HttpResSprite::resetImageAddress(const char* url, const char* name, unsigned unused) {
    // Without an address or a name the current picture, name and done flag stay as they are.
    if (!url || !*url || !name || !*name) return;
    m_bDone = false;
    m_fileName = name;
    HttpResManager::getInstance()->getTextureFrom(url, name, int(unused), this,
                                                  static_cast<SEL_HttpResCallback>(&HttpResSprite::Complete));
}

void HttpResSprite::Complete(engine::Node* node, engine::Object* result) {
    auto* value = dynamic_cast<engine::Bool*>(result);
    if (!value || !m_pSprite) return;
    if (value->getValue()) {
        const std::string path = HttpResManager::getInstance()->getCacheFilePath(m_fileName.c_str());
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(path);
        const engine::Size size = texture->getContentSize();
        m_pSprite->setTexture(texture);
        m_pSprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
        // One factor for both axes keeps the proportions: a 400 by 200 picture gets 0.25 and shows
        // as 100 by 50. A zero width would divide by zero.
        if (size.width > 0) m_pSprite->setScale(kPictureWidth / size.width);
    }
    // Set after a failure as well, with the previous picture still showing; done means answered,
    // not loaded.
    m_bDone = true;
}

engine::SpriteFrame* HttpResSprite::GetSpriteFrame() const {
    if (!m_pSprite || !m_pSprite->getTexture()) return nullptr;
    engine::Texture2D* texture = m_pSprite->getTexture();
    const engine::Size size = texture->getContentSize();
    return engine::SpriteFrame::create(texture, engine::Rect(0, 0, size.width, size.height));
}
