// Sprite frames (a rectangle of a texture), the sprite-frame cache loaded from atlas property lists,
// and frame animations.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Object {
public:
    // Uses the rectangle's size as original size, with no rotation and a zero offset.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);  // autoreleased
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;
    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Point& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    // Retained by the frame and released in its destructor; may be null.
    Texture2D* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    // The size a Sprite or Scale9Sprite takes as its content size, independent of the rectangle's.
    Size m_originalSize;
};

// A single shared table from names to frames. Several names may point to one frame, and each of
// them owns a reference.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    // Loads every frame of an atlas property list once; false when the list is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isPlistLoaded(const std::string& plist) const { return m_loadedPlists.count(plist) > 0; }
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The pointer is borrowed: a caller that keeps it beyond the cache entry's life must retain
    // it.
    SpriteFrame* spriteFrameByName(const std::string& name) const;  // null when unknown
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames that nobody but the cache holds. If any go, every list counts as not loaded.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    // Counts names, so a frame with two aliases counts three times.
    size_t count() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame*> m_frames;
    // Names each list added, in the order they were stored, used to unload that list.
    std::map<std::string, std::vector<std::string>> m_framesOfPlist;
    std::set<std::string> m_loadedPlists;
};

// A list of retained frames with the timing to play them; it holds data only and does not advance
// by itself.
class Animation : public Object {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    ~Animation() override;
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float d) { m_delay = d; }
    float getDelayPerUnit() const { return m_delay; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    void setRestoreOriginalFrame(bool v) { m_restore = v; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    // Zero loops count as one here: 4 frames at 0.1 last 0.4 with 0 or 1 loops and 0.8 with 2.
    float getDuration() const { return m_delay * m_frames.size() * (m_loops ? m_loops : 1); }

private:
    std::vector<SpriteFrame*> m_frames;
    float m_delay = 0;
    unsigned m_loops = 1;
    bool m_restore = false;
};

}  // namespace engine
