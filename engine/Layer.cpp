/*
 * Provides window-sized scenes and layers, and ties a layer's touch and key input to its time on
 * stage. The enabled flags and the touch mode are only remembered while the layer is not running;
 * onEnter then registers the layer with the dispatchers and onExit takes it out. While it runs,
 * the setters update the registration at once, so flag and registration stay in step. LayerColor
 * adds a colour, an opacity and a size of its own.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    return AutoreleasedIf(s, s->init());
}

bool Scene::init() {
    m_ignoreAnchor = true;
    m_anchor = Point(0.5f, 0.5f);
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

Layer* Layer::create() {
    auto* l = new Layer();
    return AutoreleasedIf(l, l->init());
}

Layer::Layer() {
    m_ignoreAnchor = true;
    m_anchor = Point(0.5f, 0.5f);
}

Layer::~Layer() {
    // A layer deleted while still registered must not stay behind in the dispatchers.
    Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    Director::getInstance().removeKeypadDelegate(this);
}

bool Layer::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::onEnter() {
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) Director::getInstance().addKeypadDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flags tell which registrations exist, since the setters add or remove them whenever a
    // flag changes on a running layer.
    if (m_touchEnabled) Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    if (m_keypadEnabled) Director::getInstance().removeKeypadDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* d = Director::getInstance().getTouchDispatcher();
    if (m_targeted)
        d->addTargetedDelegate(this, m_touchPriority, m_swallows);
    else
        d->addStandardDelegate(this, m_touchPriority);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    // Not running: the flag is enough, as onEnter acts on it later.
    if (!m_running) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        Director::getInstance().getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchMode(bool targeted, int priority, bool swallows) {
    m_targeted = targeted;
    m_touchPriority = priority;
    m_swallows = swallows;
    // The dispatcher was given the old mode and priority when the layer registered, so a running
    // layer is removed and registered again for the new ones to count.
    if (m_touchEnabled && m_running) {
        Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) return;
    m_keypadEnabled = enabled;
    if (!m_running) return;
    if (enabled)
        Director::getInstance().addKeypadDelegate(this);
    else
        Director::getInstance().removeKeypadDelegate(this);
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return AutoreleasedIf(l, l->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Sets the size to the window's, which the requested width and height then replace below.
    Layer::init();
    setColor(Color3B(color.r, color.g, color.b));
    // Alpha is carried by the opacity, apart from the colour: (255, 0, 0, 128) becomes pure red at
    // opacity 128.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

}  // namespace engine
