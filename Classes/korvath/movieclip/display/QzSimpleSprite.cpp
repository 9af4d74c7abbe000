/*
 * Shows one frame of a symbol as child nodes, built from the symbol's layers, key frames and
 * element records. init resolves the name to an id, fetches the symbol and builds frame 0; each
 * updateToFrame then reuses cached elements or builds new ones, places their nodes in layer order
 * and takes unused ones off the stage. Elements stay in elementCache until the destructor, so they
 * can come back later. Nested symbols are built inside the parent's update and share its build
 * count. The tag methods translate names through one dictionary shared by all these nodes.
 */
#include "korvath/movieclip/display/QzSimpleSprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieClipSymbolInfo.h"
#include "korvath/QzStringIntDict.h"
#include "korvath/base/core/StrSplit.h"
#include "korvath/movieclip/QzMovieClip.h"
#include "korvath/movieclip/display/QzMovieClipElement.h"

namespace korvath {

// Only the address matters: usedThisFrame points here for an entry taken in the current update and
// is null for a free one.
const int SymbolInstanceInfo::UnNULL = 0;
bool QzSimpleSprite::_isUseDepth = true;
bool QzSimpleSprite::isGlobalForcedToReset = false;
QzStringIntDict* QzSimpleSprite::instanceNameStringToInt = nullptr;

namespace {
// The node whose placement is building an element right now: a symbol node initialised meanwhile is its
// child.
QzSimpleSprite* g_builder = nullptr;

// An unknown id gives an empty string, never null, so the result can go straight into a log
// format.
const char* LibraryName(int libId) {
    const QzStringIntDict* names = QzMovieClipInfoLib::instance()->getLibraryNames();
    const std::string* name = names ? names->getStringFromInt(libId) : nullptr;
    return name ? name->c_str() : "";
}

template <typename T>
T* Finish(T* node) {
    // A failed init drops the constructor's reference and gives null. A good node is autoreleased,
    // so a caller that keeps it must retain it or add it to a parent.
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool IsTweenPair(const QzMovieClipKeyFrameInfo* kf, const QzMovieClipKeyFrameInfo* end, int offset,
                 int duration) {
    // Tweening needs exactly one element of the same libName in both key frames. On the start
    // frame itself the offset is 0, so the record is applied as it stands.
    return kf->elements.size() == 1 && end && end->elements.size() == 1 && offset > 0 && duration > 0 &&
           kf->elements[0]->libName == end->elements[0]->libName;
}
}  // namespace

QzSimpleSprite* QzSimpleSprite::node(const std::string& name) {
    return Finish(new QzSimpleSprite(name));
}
QzSimpleSprite* QzSimpleSprite::node(const char* name) {
    return Finish(new QzSimpleSprite(name));
}
QzSimpleSprite* QzSimpleSprite::node(int libId) {
    return Finish(new QzSimpleSprite(libId));
}

QzSimpleSprite::QzSimpleSprite(const std::string& name)
    : symbolLibName(std::make_unique<std::string>(name)) {}
QzSimpleSprite::QzSimpleSprite(const char* name)
    : symbolLibName(std::make_unique<std::string>(name ? name : "")) {}
QzSimpleSprite::QzSimpleSprite(int libId) : symbolLibId(libId) {}

QzSimpleSprite::~QzSimpleSprite() {
    // The cache holds the one reference that came with each element; an element's own destructor
    // then lets go of its node.
    for (SymbolInstanceInfo& e : elementCache) engine::SafeRelease(e.element);
}

bool QzSimpleSprite::init() {
    QzMovieClipInfoLib* lib = QzMovieClipInfoLib::instance();
    // A node made from an id skips the lookup. One made from a name stores the id it finds, and a
    // failed lookup puts kNoSymbolId back, so another init looks the name up again.
    if (symbolLibId == kNoSymbolId) {
        const std::string name = symbolLibName ? *symbolLibName : "";
        if (!lib->getLibraryNames() || !lib->getLibraryNames()->getInt(name, &symbolLibId)) {
            if (engine::FirstMissingReport("clip:" + name))
                engine::log("PANIC PANIC :can not find libitem name :%s", name.c_str());
            symbolLibId = kNoSymbolId;
            return false;
        }
    }
    // A builder is set only while a parent creates an element, so without one this node is the
    // root at level 0. Children join the parent's count, which makes the element limit apply to
    // the whole tree. Both values must be set before updateToFrame builds anything.
    const QzSimpleSprite* parent = g_builder;
    m_level = parent ? parent->m_level + 1 : 0;
    m_buildCount = parent && parent->m_buildCount ? parent->m_buildCount : std::make_shared<BuildCount>();
    // Stops a symbol that contains itself: each copy is one level deeper until init fails here,
    // and the symbol element then shows an empty node.
    if (m_level >= kMaxNesting) {
        engine::log("PANIC PANIC :symbol %s nests deeper than %d levels", LibraryName(symbolLibId),
                    kMaxNesting);
        return false;
    }
    symbolInfo = lib->getOneSymbolInfo(symbolLibId);
    if (!symbolInfo) return false;
    updateToFrame(0);
    return !buildOverrun();
}

bool QzSimpleSprite::buildOverrun() const {
    // Only the root reports the overrun, so a nested symbol past the limit still initialises and
    // the failure comes out once, from the root's init.
    return m_level == 0 && m_buildCount && m_buildCount->overrun;
}

QzMovieClipElement* QzSimpleSprite::buildElement(QzMovieClipElementInfo* record) {
    if (!m_buildCount) m_buildCount = std::make_shared<BuildCount>();
    // The count grows with elements built on later frames too, not just in init. Past the limit
    // each new record gives null and is skipped, while cached elements go on working; the flag
    // keeps the log to one line per tree.
    if (m_buildCount->built >= kMaxElementsPerClip) {
        if (!m_buildCount->overrun)
            engine::log("PANIC PANIC :symbol %s builds more than %d elements", LibraryName(symbolLibId),
                        kMaxElementsPerClip);
        m_buildCount->overrun = true;
        return nullptr;
    }
    // Creating an element may initialise a nested symbol that builds its own elements, so the
    // previous builder is saved and put back afterwards.
    QzSimpleSprite* const outer = g_builder;
    g_builder = this;
    QzMovieClipElement* element = QzMovieClipElement::createElementByInfo(record);
    g_builder = outer;
    if (element) ++m_buildCount->built;  // records that make nothing are tried again and not counted
    return element;
}

namespace {
bool NameBefore(const SymbolInstanceInfo& e, int libName) {
    return e.libName < libName;
}
}  // namespace

// Finds a cached element of this name and type not yet taken in this update, so two instances of
// one symbol get two entries. The cache must stay sorted by libName for both searches. The pointer
// is good only until addEntry inserts into the vector.
SymbolInstanceInfo* QzSimpleSprite::freeEntry(int libName, int type) {
    // Most nodes hold a few elements: a short scan finds the name; longer caches are searched.
    auto it = elementCache.begin();
    const auto end = elementCache.end();
    if (elementCache.size() > 8) {
        it = std::lower_bound(it, end, libName, NameBefore);
    } else {
        while (it != end && it->libName < libName) ++it;
    }
    for (; it != end && it->libName == libName; ++it)
        if (!it->usedThisFrame && it->type == type) return &*it;
    return nullptr;
}

void QzSimpleSprite::addEntry(int libName, int type, QzMovieClipElement* element) {
    // After the entries of the same name: reuse keeps taking the oldest free one first.
    const auto at = std::upper_bound(elementCache.begin(), elementCache.end(), libName,
                                     [](int name, const SymbolInstanceInfo& e) { return name < e.libName; });
    // The entry starts as used, so the next record of the same name in this frame cannot take it,
    // and without a reset due, since the element is new. The cache takes over the element's
    // reference.
    elementCache.insert(at, SymbolInstanceInfo{element, &SymbolInstanceInfo::UnNULL, false, type, libName});
}

void QzSimpleSprite::placeAgain(const Placement& p) {
    if (p.node->getParent() == this) reorderChild(p.node, p.z);  // one that left since has nothing to order
}

void QzSimpleSprite::place(engine::Node* node, int z) {
    // While each call repeats the last frame's node and z at the same position, nothing is
    // re-ordered.
    if (m_placedInOrder) {
        const size_t k = m_placedAgain;
        if (k < m_placed.size() && m_placed[k].node == node && m_placed[k].z == z &&
            node->getParent() == this) {
            ++m_placedAgain;
            return;
        }
        // If the last frame placed A, B, C and this one places A, C, then A matches and C does
        // not. The list is cut to A, A is ordered again, and C follows, so the order comes from
        // this frame's sequence alone.
        m_placedInOrder = false;
        m_placed.resize(k);
        for (const Placement& p : m_placed) placeAgain(p);
    }
    if (node->getParent() == this) {
        reorderChild(node, z);
    } else {
        // A node under another parent has to leave it before it can be added here; passing false
        // moves it without cleanup.
        if (node->getParent()) node->removeFromParentAndCleanup(false);
        addChild(node, z);
    }
    m_placed.push_back(Placement{node, z});
}

void QzSimpleSprite::finishPlacing() {
    // Matching the last frame all the way leaves the order as it is, unless the last frame placed more, or a
    // child arrived or was re-ordered since: then placing everything again is what sets the order right.
    if (m_placedInOrder && (m_placedAgain != m_placed.size() || getChildOrderVersion() != m_orderVersion)) {
        m_placed.resize(m_placedAgain);
        for (const Placement& p : m_placed) placeAgain(p);
    }
    // Read after the re-ordering above, so this node's own changes are not taken for outside ones
    // in the next update.
    m_orderVersion = getChildOrderVersion();
    m_placedAgain = 0;
    m_placedInOrder = true;
}

void QzSimpleSprite::updateToFrame(int frame) {
    if (m_inUpdate) return;  // a nested reset that calls back into this node changes nothing
    m_inUpdate = true;
    // Frees every entry, so that whatever is still unmarked after the layers are walked is known
    // to be absent from this frame.
    for (SymbolInstanceInfo& e : elementCache) e.usedThisFrame = nullptr;

    // Outside the range, or without a symbol, no layer is walked and all cached elements leave the
    // stage.
    const bool inRange = symbolInfo && frame >= 0 && frame < symbolInfo->frameCount;
    if (inRange) {
        const auto& layers = symbolInfo->layers;
        // Layers are walked from last to first with rising ranks: three layers start at -4 and get
        // -3, -2 and -1, so the first layer ends up in front. A layer without a key frame at this
        // frame uses up no rank.
        int rank = -static_cast<int>(layers.size()) - 1;
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            const QzMovieClipKeyFrameInfo* kf = (*layer)->getKeyFrameInfoByFrameIndex(frame);
            if (!kf) continue;
            const QzMovieClipKeyFrameInfo* end =
                kf->motionEndFrameIndex >= 0 ? (*layer)->getKeyFrameInfoByFrameIndex(kf->motionEndFrameIndex)
                                             : nullptr;
            ++rank;
            // With key frames at 10 and 20, frame 13 gives offset 3 and duration 10.
            const int offset = frame - kf->startFrame;
            const int duration = end ? end->startFrame - kf->startFrame : 0;
            const bool tween = IsTweenPair(kf, end, offset, duration);
            for (QzMovieClipElementInfo* record : kf->elements) {
                const int z =
                    _isUseDepth ? rank * kLayerSpacing + std::clamp(record->depth, -kDepthLimit, kDepthLimit)
                                : rank;
                SymbolInstanceInfo* entry = freeEntry(record->libName, record->type);
                QzMovieClipElement* element = nullptr;
                if (entry) {
                    element = entry->element;
                    // An element that left the stage starts afresh when it returns; one that
                    // stayed keeps running from where it was.
                    if (entry->needsReset || isGlobalForcedToReset) {
                        entry->needsReset = false;
                        element->doRest();
                    }
                    // The record and the position scale must both be in place before updateByInfo
                    // below, which reads them.
                    element->setPInfo(record);
                    if (useElementScale) {
                        element->positionScaleX = elementScaleX;
                        element->positionScaleY = elementScaleY;
                    }
                    entry->usedThisFrame = &SymbolInstanceInfo::UnNULL;
                } else {
                    // Null for a type without a display node, one that cannot be made, or one past the
                    // tree's bound.
                    element = buildElement(record);
                    if (!element) continue;
                    addEntry(record->libName, record->type, element);
                    if (useElementScale) {
                        element->positionScaleX = elementScaleX;
                        element->positionScaleY = elementScaleY;
                    }
                }
                if (tween) {
                    element->updateByMotionInfo(record, end->elements[0], offset, duration);
                } else if (entry || useElementScale) {
                    // A new element has already applied its record in createSelf, but with a
                    // position scale of 1, so it needs another pass only when a scale is in use.
                    element->updateByInfo();
                }
                place(element->getNode(), z);
            }
        }
    }

    for (size_t i = 0; i < elementCache.size(); ++i) {
        SymbolInstanceInfo& e = elementCache[i];
        if (e.usedThisFrame) continue;
        // Unused elements leave the child list but stay cached, marked for a reset on their
        // return. This runs on every update while they are absent, so removeFromStage must bear
        // repeated calls.
        e.needsReset = true;
        QzMovieClipElement* element = e.element;
        element->removeFromStage();
        engine::Node* n = element->getNode();
        if (n && n->getParent() == this) removeChild(n, true);
    }
    finishPlacing();
    m_inUpdate = false;
}

void QzSimpleSprite::resetToFrame(int) {
    // The flag is shared by all symbol nodes, so updates of nested ones that run inside this call
    // reset their reused elements as well.
    isGlobalForcedToReset = true;
    updateToFrame(0);
    isGlobalForcedToReset = false;
}

void QzSimpleSprite::addChildByTagStr(engine::Node* child, int z, const std::string& tag) {
    if (!child || !instanceNameStringToInt) return;
    int id = 0;
    // addString supplies the id that serves as the tag. Without a dictionary there is no tag, and
    // the child is not added at all.
    instanceNameStringToInt->addString(tag, &id);
    addChild(child, z, id);
}

void QzSimpleSprite::setTagStr(const std::string& tag) {
    if (!instanceNameStringToInt) return;
    int id = 0;
    instanceNameStringToInt->addString(tag, &id);
    setTag(id);
}

engine::Node* QzSimpleSprite::getChildByTagStr(const std::string& tag) const {
    int id = 0;
    // Looks the name up without adding it, so an unknown name gives null and leaves the dictionary
    // as it was.
    if (!instanceNameStringToInt || !instanceNameStringToInt->getInt(tag, &id)) return nullptr;
    return getChildByTag(id);
}

void QzSimpleSprite::removeChildByTagStr(const std::string& tag, bool cleanup) {
    int id = 0;
    if (!instanceNameStringToInt || !instanceNameStringToInt->getInt(tag, &id)) return;
    removeChildByTag(id, cleanup);
}

engine::Node* QzSimpleSprite::getChildByLongTagStr(const std::string& path, bool) const {
    std::vector<std::string> pieces;
    strSplit(path, ".", pieces);
    if (pieces.empty()) {
        engine::log("getChildByLongTagStr: empty tag path");
        return nullptr;
    }
    const engine::Node* node = this;
    // Each piece is looked up only among the direct children of the node found before it:
    // "panel.button" finds panel here, then button inside panel. The first piece that is missing
    // ends the search with null.
    for (const std::string& piece : pieces) {
        int id = 0;
        if (!instanceNameStringToInt || !instanceNameStringToInt->getInt(piece, &id)) return nullptr;
        node = node->getChildByTag(id);
        if (!node) return nullptr;
    }
    return const_cast<engine::Node*>(node);
}

engine::Sprite* QzSimpleSprite::getChildSpriteByLongTagStr(const std::string& path, bool unused) const {
    return dynamic_cast<engine::Sprite*>(getChildByLongTagStr(path, unused));
}

QzSimpleSprite* QzSimpleSprite::getChildSimpleSpriteByLongTagStr(const std::string& path, bool unused) const {
    // Gives null both for a missing node and for one of another class, such as the empty node that
    // stands in for a symbol whose init failed.
    return dynamic_cast<QzSimpleSprite*>(getChildByLongTagStr(path, unused));
}

QzMovieClip* QzSimpleSprite::getChildMovieClipByLongTagStr(const std::string& path, bool unused) const {
    return dynamic_cast<QzMovieClip*>(getChildByLongTagStr(path, unused));
}

const std::string* QzSimpleSprite::getSymbolLibNameStr() const {
    // A node made from an id has no name and gives null without a log; only one with neither name
    // nor id is logged. The string belongs to this node and goes with it.
    if (!symbolLibName && symbolLibId == kNoSymbolId)
        engine::log("symbolLibName should not be INT_STR_UNDEFINE");
    return symbolLibName.get();
}

}  // namespace korvath
