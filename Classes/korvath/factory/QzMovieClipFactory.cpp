/*
 * Creates display nodes by name and hands its own creation functions to the element classes. After
 * init, bitmap and particle elements reach getBitmapDisplayByName and getParticleByName through
 * static function pointers, so init has to run before elements rely on them. Pictures are sought
 * in the sprite frame cache, then through the texture index, and at last replaced by a
 * placeholder. Clip and sprite creation share the static texturePriority while they run.
 */
#include "korvath/factory/QzMovieClipFactory.h"

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzStringIntDict.h"
#include "korvath/QzTextureInfoLib.h"
#include "korvath/movieclip/QzMovieClip.h"
#include "korvath/movieclip/display/QzMovieClipBitmapElement.h"
#include "korvath/movieclip/display/QzMovieClipParticleElement.h"
#include "korvath/movieclip/display/QzSimpleSprite.h"

namespace korvath {

int QzMovieClipFactory::texturePriority = -1;

namespace {
const char kParticleFolder[] = "asset/particle/";
const char kParticleExtension[] = ".plist";
const char kMissingPicture[] = "static/WhenCannotFindShowThis.png";

// Holds the texture priority for the duration of one creation.
class PriorityScope {
public:
    // Only the outermost creation with a priority of 0 or more takes the slot. If a creation with
    // 5 starts another with 3, the value stays 5, and it returns to -1 when the outer one ends.
    explicit PriorityScope(int priority) : m_set(priority >= 0 && QzMovieClipFactory::texturePriority < 0) {
        if (m_set) QzMovieClipFactory::texturePriority = priority;
    }
    ~PriorityScope() {
        if (m_set) QzMovieClipFactory::texturePriority = -1;
    }

private:
    bool m_set;
};
}  // namespace

void QzMovieClipFactory::init() {
    // A missing name table is only logged; the rest of the wiring still takes place.
    QzSimpleSprite::instanceNameStringToInt = QzMovieClipInfoLib::instance()->getInstanceNames();
    if (!QzSimpleSprite::instanceNameStringToInt)
        engine::log("init QzMovieClip::instanceNameStringToInt failed at korvath::QzMovieClipFactory::init");
    QzMovieClip::initMovieClipUpdateFrame();
    QzMovieClipBitmapElement::createBitmapFunc = &QzMovieClipFactory::getBitmapDisplayByName;
    QzMovieClipParticleElement::createParticleFunc = &QzMovieClipFactory::getParticleByName;
}

QzMovieClip* QzMovieClipFactory::getMovieClipByName(const std::string& name, int priority) {
    PriorityScope scope(priority);
    return QzMovieClip::create(name);
}

QzSimpleSprite* QzMovieClipFactory::getSimpleSpriteByName(const std::string& name, int priority) {
    PriorityScope scope(priority);
    return QzSimpleSprite::node(name);
}

// The number and the flag are unnamed and have no effect on the lookup, so the overloads below all
// give the same result for a name.
engine::Sprite* QzMovieClipFactory::getBitmapByName(const std::string& name, int, bool) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    if (frames.spriteFrameByName(name)) return engine::Sprite::createWithSpriteFrameName(name);
    std::string atlas;
    if (QzTextureInfoLib::instance()->getTextureListNameByFrameName(name, atlas)) {
        // Loading the atlas should bring the frame into the cache, so creation is tried again. If
        // the atlas turns out not to hold the frame, control falls through to the placeholder.
        frames.addSpriteFramesWithFile(atlas);
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    }
    if (engine::FirstMissingReport("bitmap:" + name))
        engine::log("panic panic , QzMovieClipFactory::getBimapDisplayByName cant find  Texture : %s",
                    name.c_str());
    return engine::Sprite::create(kMissingPicture);
}

engine::Sprite* QzMovieClipFactory::getBitmapByName(const std::string& name, int priority) {
    return getBitmapByName(name, priority, false);
}
engine::Sprite* QzMovieClipFactory::getBitmapByName(const std::string& name, bool flag) {
    return getBitmapByName(name, -1, flag);
}
engine::Sprite* QzMovieClipFactory::getBitmapDisplayByName(const std::string& name, bool flag) {
    return getBitmapByName(name, flag);
}
engine::Sprite* QzMovieClipFactory::getBimapDisplayByName(const std::string& name, bool flag) {
    return getBitmapByName(name, flag);
}

std::string QzMovieClipFactory::particlePathForName(const std::string& name) {
    // A name with a slash is used unchanged, so it must carry its own folder and extension.
    if (name.find('/') != std::string::npos) return name;
    return kParticleFolder + name + kParticleExtension;
}

engine::ParticleSystem* QzMovieClipFactory::getParticleByName(const std::string& name, int) {
    return engine::ParticleSystemQuad::create(particlePathForName(name));
}

bool QzMovieClipFactory::checkExistByName(const char* name) {
    if (!name) return false;
    QzStringIntDict* names = QzMovieClipInfoLib::instance()->getLibraryNames();
    int id = 0;
    // Symbol names are tried first, then picture frames. A frame that sits only in the sprite
    // frame cache, and not in the texture index, does not count as existing.
    if (names && names->getInt(name, &id)) return true;
    return QzTextureInfoLib::instance()->haveFrame(name);
}

}  // namespace korvath
