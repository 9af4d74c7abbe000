// A node that shows one frame of a symbol: for a frame it walks the layers, finds each layer's key frame and
// makes the display elements of that key frame its children, placed, coloured and ordered as the records
// say, tweening between key frames where asked. Elements are cached per library name and element type and
// reused only for a record of that same type; those that leave the stage are detached and kept.
//
// Hostile symbol files are held in check per tree of nested symbol nodes: a node knows its nesting level,
// however it came to be built (the first placement, a jump, the frame clock), and every tree shares one count
// of the elements it has built. A node that would nest deeper than kMaxNesting is not built; once a tree has
// built kMaxElementsPerClip elements it builds no more, and a clip whose own build ran past that fails.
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
#include <vector>

#include "engine/Node.h"

namespace engine {
class Sprite;
}

namespace korvath {

class QzMovieClip;
class QzMovieClipElement;
class QzMovieClipElementInfo;
class QzMovieClipSymbolInfo;
class QzStringIntDict;

// One element in a node's cache.
struct SymbolInstanceInfo {
    static const int UnNULL;                // its address marks an entry used this frame
    QzMovieClipElement* element = nullptr;  // retained
    const void* usedThisFrame = nullptr;
    bool needsReset = true;
    int type = 0;     // the element type of the record it was made for
    int libName = 0;  // the library name of that record
};

class QzSimpleSprite : public engine::Node {
public:
    static constexpr int kNoSymbolId = -1;
    static constexpr int kDepthLimit = 99;  // |depth| kept below the spacing of layers
    static constexpr int kLayerSpacing = 100;
    static constexpr int kMaxNesting = 32;  // symbols nested deeper (or nesting themselves) fail to build
    static constexpr int kMaxElementsPerClip = 4096;  // elements one tree of nested symbols may build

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
    // Every element made, ordered by library name and, within one name, by when it was made: one array,
    // searched by name, instead of a table of lists.
    std::vector<SymbolInstanceInfo> elementCache;

    // True for the outermost node of a tree whose build ran past the element bound.
    bool buildOverrun() const;

private:
    struct BuildCount {
        int built = 0;
        bool overrun = false;
    };
    SymbolInstanceInfo* freeEntry(int libName, int type);
    void addEntry(int libName, int type, QzMovieClipElement* element);
    QzMovieClipElement* buildElement(QzMovieClipElementInfo* record);  // null when refused or not made
    // A frame places its elements in order. When they are the nodes of the last frame, at the same z, in the
    // same order, and no child of this node arrived or was re-ordered since, the child order is already what
    // placing them again gives, so nothing is re-ordered (and the next visit has nothing to sort); the first
    // difference re-places the ones skipped so far, and from there on every element is placed as before.
    struct Placement {
        engine::Node* node;
        int z;
    };
    void place(engine::Node* node, int z);
    void placeAgain(const Placement& p);  // re-orders a placement skipped earlier in this frame
    void finishPlacing();
    std::vector<Placement> m_placed;        // the last frame's placements, then this frame's
    size_t m_placedAgain = 0;               // this frame's placements that matched the last frame's so far
    bool m_placedInOrder = true;            // every placement of this frame matched so far
    unsigned long long m_orderVersion = 0;  // the child order version the last frame left
    bool m_inUpdate = false;
    int m_level = 0;                           // nesting level: 0 for a node the game made
    std::shared_ptr<BuildCount> m_buildCount;  // shared by every node of this node's tree
};

}  // namespace korvath
