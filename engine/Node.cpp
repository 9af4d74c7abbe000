/*
 * Keeps a tree of reference-counted nodes, passes stage events down it, turns each node's geometry
 * into a matrix and draws the tree. A parent holds one reference to each child, and the child
 * points back without owning. Adding or reordering only marks the child list dirty; it is sorted
 * when next read in order. Actions and schedules live in the Director's managers under the node as
 * target, resumed by onEnter and paused by onExit.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
unsigned long long g_arrival = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr size_t kFetchAhead = 2;  // children fetched ahead of the visit

Scheduler& TheScheduler() {
    return *Director::getInstance().getScheduler();
}
ActionManager& TheActions() {
    return *Director::getInstance().getActionManager();
}
}  // namespace

Node* Node::create() {
    Node* n = new Node();
    n->init();
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    // Children first lose their parent link; a child someone else still holds must not point back here.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // Both managers know this node as a target, so its entries must go before its memory does; the
    // Director has to be usable whenever a node dies.
    TheActions().removeAllActionsFromTarget(this);
    TheScheduler().unscheduleAllForTarget(this);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A null child, the node itself or a child that already has a parent is ignored without a
    // message; take a child out of its old parent first.
    if (!child || child->m_parent || child == this) return;
    child->retain();
    child->m_parent = this;
    child->m_zOrder = zOrder;
    if (tag != kInvalidTag) child->m_tag = tag;
    child->m_arrival = ++g_arrival;
    m_children.push_back(child);
    m_childrenDirty = true;
    ++m_childOrderVersion;
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    if (child->m_running) child->onExit();
    // Without cleanup the actions and schedules stay registered but paused, and resume if the
    // child is added to a running parent again.
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(it);
    // Comes last, because it may delete the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> children;
    // Emptying the list first means a hook that adds a child here, or removes one of these, does
    // not disturb the loop; a child added by a hook stays.
    children.swap(m_children);
    for (Node* child : children) {
        if (child->m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // The stamp is renewed even for an unchanged z-order: with A, B, C at 0 stamped 1, 2, 3,
    // reordering A to 0 stamps it 4 and gives B, C, A.
    child->m_arrival = ++g_arrival;
    m_childrenDirty = true;
    ++m_childOrderVersion;
}

void Node::setZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        // Lasts only until addChild, which overwrites it with its own zOrder argument.
        m_zOrder = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

void Node::sortChildren() const {
    if (!m_childrenDirty) return;
    // std::sort is not stable, so the unique arrival stamps are what keep children of equal
    // z-order in sequence.
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return m_children;
}

void Node::onEnter() {
    m_running = true;
    // A copy, as a hook may add or remove children. It is taken after m_running is set, so a child
    // added by a hook enters through addChild and not a second time here.
    const auto children = getChildren();
    for (Node* child : children) child->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    const auto children = getChildren();
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    m_running = false;
    const auto children = getChildren();
    for (Node* child : children) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* child : m_children) child->cleanup();
}

void Node::setPosition(const Point& p) {
    m_position = p;
}
void Node::setAnchorPoint(const Point& p) {
    m_anchor = p;
}
void Node::setContentSize(const Size& s) {
    m_contentSize = s;
}
void Node::setScaleX(float s) {
    m_scaleX = s;
}
void Node::setScaleY(float s) {
    m_scaleY = s;
}
void Node::setRotationX(float d) {
    m_rotationX = d;
}
void Node::setRotationY(float d) {
    m_rotationY = d;
}
void Node::setSkewX(float d) {
    m_skewX = d;
}
void Node::setSkewY(float d) {
    m_skewY = d;
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
}

Point Node::getAnchorPointInPoints() const {
    return Point(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
}

AffineTransform Node::nodeToParentTransform() const {
    const Point ap = getAnchorPointInPoints();
    float x = m_position.x, y = m_position.y;
    // Moves the position by the unscaled anchor offset, which the shift below takes back at scale
    // 1 without rotation: the position then names the lower left corner.
    if (m_ignoreAnchor) {
        x += ap.x;
        y += ap.y;
    }
    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (m_rotationX != 0 || m_rotationY != 0) {
        // The minus sign turns positive degrees clockwise with y up: 90 sends the local x axis to
        // -y.
        const float rx = -m_rotationX * kDegToRad;
        cx = std::cos(rx);
        sx = std::sin(rx);
        if (m_rotationY == m_rotationX) {
            // The common, unsplit rotation: one angle, one sine and cosine.
            cy = cx;
            sy = sx;
        } else {
            const float ry = -m_rotationY * kDegToRad;
            cy = std::cos(ry);
            sy = std::sin(ry);
        }
    }
    const bool skew = m_skewX != 0 || m_skewY != 0;
    if (!skew && (ap.x != 0 || ap.y != 0)) {
        // Shifts the origin so that the anchor lands on the position. Size 100 by 50, anchor (0.5,
        // 0.5), scale 2 and position (200, 100) give x = 200 - 50 * 2 = 100 and y = 100 - 25 * 2 =
        // 50; the local point (50, 25) then maps to (200, 100).
        x += cy * -ap.x * m_scaleX + -sx * -ap.y * m_scaleY;
        y += sy * -ap.x * m_scaleX + cx * -ap.y * m_scaleY;
    }
    AffineTransform t{cy * m_scaleX, sy * m_scaleX, -sx * m_scaleY, cx * m_scaleY, x, y};
    if (skew) {
        // Skew acts in local space before scale and rotation, so the anchor shift has to wait for
        // the skewed matrix and uses its terms.
        const AffineTransform skewMatrix{
            1, std::tan(m_skewY * kDegToRad), std::tan(m_skewX * kDegToRad), 1, 0, 0};
        t = skewMatrix.concat(t);
        if (ap.x != 0 || ap.y != 0) {
            t.tx += -ap.x * t.a + -ap.y * t.c;
            t.ty += -ap.x * t.b + -ap.y * t.d;
        }
    }
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->nodeToParentTransform());
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    TheActions().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    TheActions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    TheActions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    TheActions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return TheActions().getActionByTag(tag, this);
}
size_t Node::numberOfRunningActions() const {
    return TheActions().numberOfRunningActionsInTarget(this);
}

void Node::pauseSchedulerAndActions() {
    TheScheduler().pauseTarget(this);
    TheActions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    TheScheduler().resumeTarget(this);
    TheActions().resumeTarget(this);
}

void Node::scheduleUpdate(int priority) {
    // The lambda holds a bare this; the unscheduling in the destructor keeps it from being called
    // after the node is gone.
    TheScheduler().scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    TheScheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, Scheduler::UpdateFn fn, float interval, unsigned repeat,
                    float delay) {
    TheScheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::string& key, Scheduler::UpdateFn fn, float delay) {
    TheScheduler().scheduleOnce(this, key, std::move(fn), delay, !m_running);
}

void Node::unschedule(const std::string& key) {
    TheScheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
    return TheScheduler().isScheduled(this, key);
}
void Node::unscheduleAllSelectors() {
    TheScheduler().unscheduleAllForTarget(this);
}

void Node::draw(Renderer& renderer, const AffineTransform& world) {
    renderer.drawNode(*this, world);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    sortChildren();
    // Children lie apart on the heap: the one a few places on is fetched while this one is visited.
    auto visitChild = [&](size_t i) {
        if (i + kFetchAhead < m_children.size()) __builtin_prefetch(m_children[i + kFetchAhead]);
        m_children[i]->visit(renderer, world);
    };
    for (size_t i = 0; i < m_children.size() && i < kFetchAhead; ++i) __builtin_prefetch(m_children[i]);
    size_t i = 0;
    // The list is sorted, so one index splits it: with z-orders -2, 0 and 3 the -2 child is drawn,
    // then this node, then 0 and 3.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) visitChild(i);
    draw(renderer, world);
    for (; i < m_children.size(); ++i) visitChild(i);
}

}  // namespace engine
