// Scenes, layers (touch, keys) and colour layers.
#pragma once
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();  // autoreleased
    bool init() override;
};

class Layer : public Node, public TouchDelegate {
public:
    static Layer* create();
    Layer();
    ~Layer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Touches: standard delegation by default; targeted with a priority and swallowing when chosen.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(bool targeted, int priority = 0, bool swallows = true);
    virtual void registerWithTouchDispatcher();

    // Keys: the back and menu keys reach every key-enabled layer on stage.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

protected:
    bool m_touchEnabled = false;
    bool m_targeted = false;
    int m_touchPriority = 0;
    bool m_swallows = true;
    bool m_keypadEnabled = false;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
};

}  // namespace engine
