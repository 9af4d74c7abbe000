// A node that shows one frame of a symbol: for a frame it walks the layers, finds each layer's key frame and
// makes the display elements of that key frame its children, placed, coloured and ordered as the records
// say, tweening between key frames where asked. Elements are cached per library name and reused; those that
// leave the stage are detached and kept.
//
// Z-order: every element of a frame, whether new, reused or tweened, goes to rank x 100 + depth (rank: -1
// for layer 0, counting down per layer with a key frame; depth clamped to -99..99 so layers never mix), so
// the authored depth orders a layer's elements the same way on every frame, not only on the frame an element
// is first made. With depth use switched off every element of a layer goes to its rank.
#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Sprite;
}

namespace korvath {

class QzMovieClip;
class QzMovieClipElement;
class QzMovieClipSymbolInfo;
class QzStringIntDict;

// One element in a node's cache.
struct SymbolInstanceInfo {
    static const int UnNULL;                // its address marks an entry used this frame
    QzMovieClipElement* element = nullptr;  // retained
    const void* usedThisFrame = nullptr;
    bool needsReset = true;
};

class QzSimpleSprite : public engine::Node {
public:
    static constexpr int kNoSymbolId = -1;
    static constexpr int kDepthLimit = 99;  // |depth| kept below the spacing of layers
    static constexpr int kLayerSpacing = 100;
    static constexpr int kMaxNesting = 32;  // symbols nested deeper (or nesting themselves) fail to build

    static bool _isUseDepth;
    static bool isGlobalForcedToReset;
    static QzStringIntDict* instanceNameStringToInt;  // set by the factory's init
    static void setIsUseDepth(bool on) { _isUseDepth = on; }

    static QzSimpleSprite* node(const std::string& name);
    static QzSimpleSprite* node(const char* name);
    static QzSimpleSprite* node(int libId);

    explicit QzSimpleSprite(const std::string& name);
    explicit QzSimpleSprite(const char* name);
    explicit QzSimpleSprite(int libId);
    ~QzSimpleSprite() override;

    bool init() override;
    void updateToFrame(int frame);
    virtual void resetToFrame(int frame);

    // String tags over the instance-name dictionary.
    void addChildByTagStr(engine::Node* child, int z, const std::string& tag);
    void setTagStr(const std::string& tag);
    engine::Node* getChildByTagStr(const std::string& tag) const;
    void removeChildByTagStr(const std::string& tag, bool cleanup);
    // A dot-separated path of instance names, empty pieces skipped.
    engine::Node* getChildByLongTagStr(const std::string& path, bool unused = false) const;
    engine::Sprite* getChildSpriteByLongTagStr(const std::string& path, bool unused = false) const;
    QzSimpleSprite* getChildSimpleSpriteByLongTagStr(const std::string& path, bool unused = false) const;
    QzMovieClip* getChildMovieClipByLongTagStr(const std::string& path, bool unused = false) const;

    const std::string* getSymbolLibNameStr() const;
    int getSymbolLibId() const { return symbolLibId; }
    QzMovieClipSymbolInfo* getSymbolInfo() const { return symbolInfo; }

    void setObjectID(uint32_t id) { objectID = id; }
    uint32_t getObjectID() const { return objectID; }
    void setIdx(uint32_t id) { objectID = id; }
    uint32_t getIdx() const { return objectID; }
    void reset() { objectID = UINT32_MAX; }

    bool useElementScale = false;
    float elementScaleX = 1.0f, elementScaleY = 1.0f;

protected:
    uint32_t objectID = 0;
    std::unique_ptr<std::string> symbolLibName;
    int symbolLibId = kNoSymbolId;
    QzMovieClipSymbolInfo* symbolInfo = nullptr;
    std::unordered_map<int, std::vector<SymbolInstanceInfo>> elementCache;

private:
    SymbolInstanceInfo* freeEntry(int libName);
    SymbolInstanceInfo* addEntry(int libName, QzMovieClipElement* element);
    void place(engine::Node* node, int z);
    bool m_placing = false;
};

}  // namespace korvath
