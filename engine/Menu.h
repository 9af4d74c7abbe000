// The engine menu: items showing a normal, a selected and a disabled picture, activated by a tap that begins
// and ends on them. The menu claims the touches that begin on one of its items.
#pragma once
#include <functional>
#include <vector>

#include "engine/Layer.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;
    void setCallback(Callback fn) { m_callback = std::move(fn); }
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    Rect rect() const;  // in the parent's space

protected:
    MenuItem();
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback fn = nullptr);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    void selected() override;
    void unselected() override;

private:
    void showImage();
    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;
    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    void addItem(MenuItem* item, int zOrder = 0) { addChild(item, zOrder); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    MenuItem* itemForTouch(Touch* touch) const;
    MenuItem* m_selected = nullptr;
};

}  // namespace engine
