/*
 * Cuts textures into named frames. Loading an atlas reads its property list, works out the
 * texture's path, refuses one that climbs out of the resources, then passes each entry through
 * strict readers into a FrameEntry and from there into a SpriteFrame stored under its name and
 * aliases. Ownership is by reference count: a frame retains its texture, the cache holds one
 * reference for each name, and an Animation one for each slot. The cache also records which names
 * a list added and which lists are loaded, so that a list can be unloaded or skipped as a whole.
 */
#include "engine/SpriteFrame.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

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
    // The frame shares ownership of the texture, so the picture outlives its removal from any
    // other holder; the destructor gives this reference back.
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
    // Created on first use and never deleted, so no destructor releases frames while the program
    // is shutting down.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

namespace {
// Gives the picture assumed when the list names none: "ui/hero.plist" becomes "ui/hero.png".
std::string SiblingPng(const std::string& plist) {
    const auto dot = plist.rfind('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

// The slash is kept so that a file name can be appended directly: "ui/hero.plist" gives "ui/", and
// a bare file name gives an empty folder.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// True when the texture name an atlas gives, taken from the atlas's folder, stays inside the resources: a
// relative name whose ".." parts climb no higher than the resource folder (or than the atlas's own folder
// when the atlas is given by full path).
bool StaysInResources(const std::string& atlasFolder, const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    // The depth is shared by both climb calls, so the name continues from where the folder ended.
    // From "ui/", "../a.png" goes 1, 0, 1 and passes, while "../../a.png" goes 1, 0, -1 and fails.
    int depth = 0;
    const auto climb = [&depth](const std::string& path) {
        for (size_t at = 0; at <= path.size();) {
            size_t end = path.find('/', at);
            if (end == std::string::npos) end = path.size();
            const std::string part = path.substr(at, end - at);
            if (part == "..") {
                // Tested at every part and not just at the end, so "../x/y" from the resource
                // folder fails although its final depth would be positive.
                if (--depth < 0) return false;
            } else if (!part.empty() && part != ".") {
                ++depth;
            }
            at = end + 1;
        }
        return true;
    };
    // The folder of an atlas given by full path is not counted, so the depth stays 0 and the name
    // may not leave that folder.
    if (!atlasFolder.empty() && atlasFolder[0] != '/' && !climb(atlasFolder)) return false;
    return climb(name);
}

// Reads a brace text strictly: its numbers in order, and its shape with every number as 'n' and the blanks
// dropped ("{{n,n},{n,n}}" for a rect). False on any other character or a number that is not finite.
bool ReadBraced(const std::string& text, std::string& shape, std::vector<float>& numbers) {
    shape.clear();
    numbers.clear();
    const char* p = text.c_str();
    while (*p) {
        const char c = *p;
        if (c == '{' || c == '}' || c == ',') {
            shape += c;
            ++p;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++p;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // strtof consumes nothing for a lone sign or dot, and the finite check turns down
            // "-inf" and numbers too large for a float.
            if (end == p || !std::isfinite(v)) return false;
            numbers.push_back(v);
            // Blanks leave no mark in the shape, but two numbers without a comma do: "{1 2}"
            // becomes "{nn}" and matches no expected shape.
            shape += 'n';
            p = end;
        } else {
            return false;
        }
    }
    return true;
}

// Comparing the whole shape fixes both the nesting and the count, so the four indexes below exist
// once it matches. The output is untouched on failure.
bool ReadRect(const PlistValue& v, Rect& out) {
    std::string shape;
    std::vector<float> n;
    if (v.type() != PlistValue::Type::String || !ReadBraced(v.asString(), shape, n) ||
        shape != "{{n,n},{n,n}}")
        return false;
    // Only the size must not be negative; the position is not restricted here.
    if (n[2] < 0 || n[3] < 0) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Reads "{a,b}" for both points and sizes. Signs are left alone, since an offset may be negative.
bool ReadPair(const PlistValue& v, float& a, float& b) {
    std::string shape;
    std::vector<float> n;
    if (v.type() != PlistValue::Type::String || !ReadBraced(v.asString(), shape, n) || shape != "{n,n}")
        return false;
    a = n[0];
    b = n[1];
    return true;
}

bool ReadNumber(const PlistValue& v, float& out) {
    if (v.type() != PlistValue::Type::Integer && v.type() != PlistValue::Type::Real) return false;
    out = float(v.asDouble());
    // Also rejects a value that is finite as a double but not once narrowed to float.
    return std::isfinite(out);
}

// The optional members: absent keeps the default, present must have the right type.
bool ReadOptionalPoint(const PlistValue& f, const char* key, Point& out) {
    return !f.has(key) || ReadPair(f[key], out.x, out.y);
}

bool ReadOptionalSize(const PlistValue& f, const char* key, Size& out) {
    return !f.has(key) || ReadPair(f[key], out.width, out.height);
}

bool ReadOptionalNumber(const PlistValue& f, const char* key, float& out) {
    return !f.has(key) || ReadNumber(f[key], out);
}

bool ReadOptionalBool(const PlistValue& f, const char* key, bool& out) {
    if (!f.has(key)) return true;
    if (f[key].type() != PlistValue::Type::Bool) return false;
    out = f[key].asBool();
    return true;
}

// What one atlas entry says, gathered before any frame is made, so that a malformed entry can be
// dropped without a trace in the cache.
struct FrameEntry {
    Rect rect;  // in the texture, with the upright size even when the frame is stored rotated
    bool rotated = false;
    Point offset;
    Size original;  // 0 x 0 when the list gives none: the rect's size
    std::vector<std::string> aliases;
};

// One frame of an atlas in any of the four layouts, told apart by their keys: "x" (format 0), "frame"
// (formats 1 and 2) and "textureRect" (format 3, with aliases). False when a member has the wrong type.
bool ReadFrameEntry(const PlistValue& f, FrameEntry& e) {
    if (!f.isDict()) return false;
    // The keys are tried in a fixed order and the first one present decides the layout; later ones
    // are not looked at. On failure the entry may be half filled, so the caller must discard it.
    if (f.has("textureRect")) {
        if (!ReadRect(f["textureRect"], e.rect) || !ReadOptionalBool(f, "textureRotated", e.rotated) ||
            !ReadOptionalPoint(f, "spriteOffset", e.offset) ||
            !ReadOptionalSize(f, "spriteSourceSize", e.original))
            return false;
        if (!f.has("aliases")) return true;
        if (!f["aliases"].isArray()) return false;
        for (const PlistValue& alias : f["aliases"].asArray()) {
            if (alias.type() != PlistValue::Type::String) return false;
            e.aliases.push_back(alias.asString());
        }
        return true;
    }
    if (f.has("frame")) {
        return ReadRect(f["frame"], e.rect) && ReadOptionalBool(f, "rotated", e.rotated) &&
               ReadOptionalPoint(f, "offset", e.offset) && ReadOptionalSize(f, "sourceSize", e.original);
    }
    if (f.has("x")) {
        float x = 0, y = 0, w = 0, h = 0;
        // In this layout position and size are separate numbers and all four are required, while
        // the offsets and original size below are optional.
        if (!ReadNumber(f["x"], x) || !ReadNumber(f["y"], y) || !ReadNumber(f["width"], w) ||
            !ReadNumber(f["height"], h) || w < 0 || h < 0)
            return false;
        e.rect = Rect(x, y, w, h);
        return ReadOptionalNumber(f, "offsetX", e.offset.x) && ReadOptionalNumber(f, "offsetY", e.offset.y) &&
               ReadOptionalNumber(f, "originalWidth", e.original.width) &&
               ReadOptionalNumber(f, "originalHeight", e.original.height);
    }
    return false;
}
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Loading the same list again costs one lookup. Failed loads are not recorded, so they are
    // tried again on the next call.
    if (m_loadedPlists.count(plist)) return true;
    PlistValue root;
    if (!LoadPlistFile(plist, root) || !root["frames"].isDict()) {
        if (FirstMissingReport("atlas:" + plist))
            log("-- SpriteFrameCache::addSpriteFramesWithFile: cannot read atlas \"%s\"", plist.c_str());
        return false;
    }
    const PlistValue& meta = root["metadata"];
    std::string textureName = meta["textureFileName"].asString();
    // The second key is used only when the first gives no name; if both are empty, the texture is
    // looked for beside the list.
    if (textureName.empty()) textureName = meta["realTextureFileName"].asString();
    // The name is checked before it is joined to the folder and before any texture is asked for,
    // so a refusal leaves the cache unchanged.
    if (!textureName.empty() && !StaysInResources(DirectoryOf(plist), textureName)) {
        log("-- SpriteFrameCache::addSpriteFramesWithFile: atlas \"%s\" names texture \"%s\" outside the "
            "resources, refused",
            plist.c_str(), textureName.c_str());
        return false;
    }
    textureName = textureName.empty() ? SiblingPng(plist) : DirectoryOf(plist) + textureName;
    Texture2D* texture = TextureCache::getInstance().addImage(textureName);

    // The reference stays valid while frames are added, because inserting into a std::map does not
    // move its elements.
    auto& names = m_framesOfPlist[plist];
    const auto keep = [&](SpriteFrame* frame, const std::string& name) {
        if (m_frames.count(name)) return;  // a name already known keeps its first frame
        // One reference per name: a frame with two new aliases is retained three times, and each
        // name can later be removed by itself.
        frame->retain();
        m_frames[name] = frame;
        // Only names this list really added are recorded, so unloading it does not touch a name
        // that another list had supplied first.
        names.push_back(name);
    };
    for (const auto& kv : root["frames"].asDict()) {
        FrameEntry e;
        if (!ReadFrameEntry(kv.second, e)) {
            log("-- SpriteFrameCache::addSpriteFramesWithFile: frame \"%s\" of \"%s\" is malformed, skipped",
                kv.first.c_str(), plist.c_str());
            // One bad entry does not stop the load; the list still ends up marked as loaded.
            continue;
        }
        if (e.original.width == 0 && e.original.height == 0) e.original = e.rect.size;
        SpriteFrame* frame = SpriteFrame::create(texture, e.rect, e.rotated, e.offset, e.original);
        keep(frame, kv.first);
        for (const std::string& alias : e.aliases) keep(frame, alias);
    }
    m_loadedPlists.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old frame is released, so storing the same frame again under its name
    // cannot destroy it. Unlike an atlas load, this replaces a known name.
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
    // Forgetting the list lets the next addSpriteFramesWithFile read it again.
    m_loadedPlists.erase(plist);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame with aliases is held once per name: it is unused when the cache holds every reference.
    std::map<const SpriteFrame*, unsigned> held;
    for (const auto& kv : m_frames) ++held[kv.second];
    std::set<const SpriteFrame*> unused;
    // A frame under three names with a retain count of 3 is unused; a count of 4 means someone
    // else holds it. This is settled before any release, since releasing the first name would
    // lower the count and break the comparison for the other two.
    for (const auto& kv : held)
        if (kv.first->retainCount() == kv.second) unused.insert(kv.first);
    bool removed = false;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (unused.count(it->second)) {
            it->second->release();
            it = m_frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // An atlas with frames gone must be read again on its next use.
    if (removed) {
        // All lists are forgotten, not just the affected ones; frames still cached keep their
        // place when a list is read again, because known names are skipped.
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
    // Going through addSpriteFrame retains each frame and skips nulls, so the animation may hold
    // fewer frames than the vector.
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
    // A frame may appear several times; each slot has its own reference, which the destructor
    // releases once per slot.
    frame->retain();
    m_frames.push_back(frame);
}

}  // namespace engine
