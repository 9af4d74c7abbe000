// The scene-graph node: children with z-order and tags, geometry, colour, actions and schedules.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class Renderer;

// Subclasses extend a node by overriding its virtual hooks. An override of onEnter, onExit or
// cleanup should call the base version, which carries the event to the children and handles
// actions and schedules.
class Node : public Object {
public:
    // As the default of addChild it leaves the child's own tag as it is.
    static constexpr int kInvalidTag = -1;

    static Node* create();  // autoreleased
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Children. Ties in z-order keep their order of arrival; a reorder counts as a new arrival.
    virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    // Does nothing for a node that is not a child here. The child is deleted if no one else holds
    // a reference.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // A reference to the live list, sorted on the way: copy it before a loop whose body may add or
    // remove children.
    const std::vector<Node*>& getChildren() const;  // in drawing order
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // Life on stage.
    virtual void onEnter();
    // Follows once onEnter has gone through the subtree; override it for work that needs the nodes
    // below to be running.
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();  // stops actions and schedules, here and below
    bool isRunning() const { return m_running; }

    // Geometry.
    virtual void setPosition(const Point& p);
    // The shortcuts taking numbers go through the virtual setPosition, so one override sees them
    // all.
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    virtual void setAnchorPoint(const Point& p);
    const Point& getAnchorPoint() const { return m_anchor; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_contentSize; }
    // Calls both virtual setters. getScale gives back the x factor only: after setScaleX(2) and
    // setScaleY(3) it is 2.
    void setScale(float s) { setScaleX(s), setScaleY(s); }
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setRotation(float degrees) { setRotationX(degrees), setRotationY(degrees); }
    float getRotation() const { return m_rotationX; }
    virtual void setRotationX(float degrees);
    virtual void setRotationY(float degrees);
    float getRotationX() const { return m_rotationX; }
    float getRotationY() const { return m_rotationY; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    void setZOrder(int z);
    int getZOrder() const { return m_zOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    // Walks to the root and inverts on each call, so keep the result when converting many points
    // in one go.
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
    Point convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }
    Point convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }
    Rect boundingBox() const;  // in the parent's space

    // Colour and drawing attributes.
    virtual void setColor(const Color3B& c) { m_color = c; }
    const Color3B& getColor() const { return m_color; }
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setColorOffset(const Color4F& c) { m_colorOffset = c; }  // additive colour
    const Color4F& getColorOffset() const { return m_colorOffset; }
    void setBlendMode(int mode) { m_blendMode = mode; }
    int getBlendMode() const { return m_blendMode; }
    // This flag and the next two are stored and handed back; the node's own code does not act on
    // them.
    void setTouchEnabledFlag(bool v) { m_touchEnabledFlag = v; }
    bool getTouchEnabledFlag() const { return m_touchEnabledFlag; }
    void setTouchChildren(bool v) { m_touchChildren = v; }
    bool getTouchChildren() const { return m_touchChildren; }
    void setIgnoreBoundForParent(bool v) { m_ignoreBound = v; }
    bool getIgnoreBoundForParent() const { return m_ignoreBound; }
    void setSaturation(float v) { m_saturation = v; }
    float getSaturation() const { return m_saturation; }

    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    // The pointer is neither owned nor freed by the node.
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Schedules, paused while the node is off stage.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Reached through scheduleUpdate; overriding it alone starts nothing.
    virtual void update(float dt) {}
    // The key, together with this node, names the entry for unschedule and isScheduled.
    void schedule(const std::string& key, Scheduler::UpdateFn fn, float interval = 0,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, Scheduler::UpdateFn fn, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();

    // Drawing: visits the tree in order and hands every visible node to the renderer.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone, between its children of negative z-order and the rest; world is the
    // full matrix from local space.
    virtual void draw(Renderer& renderer, const AffineTransform& world);

    // Arrival stamp used for z-order ties.
    unsigned long long getOrderOfArrival() const { return m_arrival; }
    // Counts the children's arrivals and re-orders: unchanged, the children's order is unchanged.
    unsigned long long getChildOrderVersion() const { return m_childOrderVersion; }

protected:
    // Const so that readers can sort on demand, which is why the list and its dirty flag are
    // mutable.
    void sortChildren() const;

    // Not owned. Set by addChild and cleared when the parent lets go or dies, so null means a root
    // or a detached node.
    Node* m_parent = nullptr;
    // Holds one reference per child. The order can be relied on only while m_childrenDirty is
    // false.
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenDirty = false;
    Point m_position;
    // A fraction of the content size, not points: (0.5, 0.5) is the centre.
    Point m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    // In degrees. Equal angles give a plain rotation, unequal ones shear the node.
    float m_rotationX = 0, m_rotationY = 0;
    float m_skewX = 0, m_skewY = 0;
    bool m_ignoreAnchor = false;
    int m_zOrder = 0;
    int m_tag = kInvalidTag;
    bool m_visible = true;
    // True from the start of onEnter until onExit; it decides whether new children, actions and
    // schedules start at once.
    bool m_running = false;
    Color3B m_color;
    uint8_t m_opacity = 255;
    BlendFunc m_blend;
    Color4F m_colorOffset{0, 0, 0, 0};
    int m_blendMode = 0;
    bool m_touchEnabledFlag = false;
    bool m_touchChildren = true;
    bool m_ignoreBound = false;
    float m_saturation = 0;
    std::string m_name;
    void* m_userData = nullptr;
    // Stays 0 until the first addChild and is renewed by each reorder.
    unsigned long long m_arrival = 0;
    // Removals do not raise it, so an equal value vouches for the order of the children still
    // here, not for the same set.
    unsigned long long m_childOrderVersion = 0;
};

}  // namespace engine
