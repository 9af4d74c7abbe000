#include "engine/SpriteFrame.h"

#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->m_texture = texture;
    if (texture) texture->retain();
    f->m_rect = rect;
    f->m_rotated = rotated;
    f->m_offset = offset;
    f->m_originalSize = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    SafeRelease(m_texture);
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

namespace {
std::string SiblingPng(const std::string& plist) {
    const auto dot = plist.rfind('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (m_loadedPlists.count(plist)) return true;
    PlistValue root;
    if (!LoadPlistFile(plist, root) || !root["frames"].isDict()) {
        log("-- SpriteFrameCache::addSpriteFramesWithFile: cannot read atlas \"%s\"", plist.c_str());
        return false;
    }
    const PlistValue& meta = root["metadata"];
    std::string textureName = meta["textureFileName"].asString();
    if (textureName.empty()) textureName = meta["realTextureFileName"].asString();
    textureName = textureName.empty() ? SiblingPng(plist) : DirectoryOf(plist) + textureName;
    const int format = static_cast<int>(meta["format"].asInt());
    Texture2D* texture = TextureCache::getInstance().addImage(textureName);

    auto& names = m_framesOfPlist[plist];
    for (const auto& kv : root["frames"].asDict()) {
        const PlistValue& f = kv.second;
        if (!f.isDict() || m_frames.count(kv.first)) continue;
        Rect rect;
        bool rotated = false;
        Point offset;
        Size original;
        if (format == 0 && f.has("x")) {
            rect = Rect(float(f["x"].asDouble()), float(f["y"].asDouble()), float(f["width"].asDouble()),
                        float(f["height"].asDouble()));
            offset = Point(float(f["offsetX"].asDouble()), float(f["offsetY"].asDouble()));
            original = Size(float(f["originalWidth"].asDouble()), float(f["originalHeight"].asDouble()));
        } else if (format == 3 || f.has("textureRect")) {
            rect = RectFromString(f["textureRect"].asString());
            rotated = f["textureRotated"].asBool();
            offset = PointFromString(f["spriteOffset"].asString());
            original = SizeFromString(f["spriteSourceSize"].asString());
        } else {
            rect = RectFromString(f["frame"].asString());
            rotated = f["rotated"].asBool();
            offset = PointFromString(f["offset"].asString());
            original = SizeFromString(f["sourceSize"].asString());
        }
        if (original.width == 0 && original.height == 0) original = rect.size;
        if (rotated) std::swap(rect.size.width, rect.size.height);
        SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
        frame->retain();
        m_frames[kv.first] = frame;
        names.push_back(kv.first);
    }
    m_loadedPlists.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) it->second->release();
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_framesOfPlist.find(plist);
    if (it != m_framesOfPlist.end()) {
        for (const auto& name : it->second) removeSpriteFrameByName(name);
        m_framesOfPlist.erase(it);
    }
    m_loadedPlists.erase(plist);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // An atlas with frames gone must be read again on its next use.
    if (removed) {
        m_loadedPlists.clear();
        m_framesOfPlist.clear();
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& kv : m_frames) kv.second->release();
    m_frames.clear();
    m_framesOfPlist.clear();
    m_loadedPlists.clear();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto* a = new Animation();
    for (auto* f : frames) a->addSpriteFrame(f);
    a->m_delay = delayPerUnit;
    a->m_loops = loops;
    a->autorelease();
    return a;
}

Animation::~Animation() {
    for (auto* f : m_frames) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    m_frames.push_back(frame);
}

}  // namespace engine
