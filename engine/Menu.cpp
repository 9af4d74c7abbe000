/*
 * Turns touches into item activations. Menu finds the visible, enabled item under a touch, keeps
 * it in m_selected while the finger is down, and shows the change through selected and unselected,
 * which make a MenuItemSprite swap its pictures. Sliding moves the selection to whichever item is
 * under the finger, and lifting activates the one selected by then.
 */
#include "engine/Menu.h"

#include "engine/Touch.h"

namespace engine {

MenuItem::MenuItem() {
    m_anchor = Point(0.5f, 0.5f);
}

void MenuItem::activate() {
    if (m_enabled && m_callback) m_callback(this);
}

Rect MenuItem::rect() const {
    const Point ap = getAnchorPointInPoints();
    // Position (100, 50), size 40 by 20 and the centred anchor give an anchor offset of (20, 10)
    // and the rectangle (80, 40, 40, 20). Scale and rotation are left out.
    return Rect(m_position.x - ap.x, m_position.y - ap.y, m_contentSize.width, m_contentSize.height);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback fn) {
    auto* item = new MenuItemSprite();
    item->m_normal = normal;
    item->m_selectedImage = selected;
    item->m_disabled = disabled;
    for (Node* n : {normal, selected, disabled}) {
        if (!n) continue;
        // Anchor and position at zero put each picture's lower left corner on the item's own
        // origin.
        n->setAnchorPoint(Point(0, 0));
        n->setPosition(0, 0);
        item->addChild(n);
    }
    if (normal) item->setContentSize(normal->getContentSize());
    item->m_callback = std::move(fn);
    item->showImage();
    item->autorelease();
    return item;
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImage();
}

void MenuItemSprite::showImage() {
    // Without a selected picture the normal one stays up while the item is pressed.
    const bool useSelected = m_selected && m_selectedImage;
    if (m_normal) m_normal->setVisible(!useSelected);
    if (m_selectedImage) m_selectedImage->setVisible(useSelected);
    if (m_disabled) m_disabled->setVisible(false);
}

Menu* Menu::create() {
    return CreateInitialised<Menu>();
}

Menu* Menu::createWithItem(MenuItem* item) {
    Menu* m = create();
    if (m && item) m->addItem(item);
    return m;
}

bool Menu::init() {
    Layer::init();
    setTouchMode(true, kDefaultPriority, true);
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space makes the scale and rotation of the item and its
        // ancestors count. The first hit in drawing order is returned.
        const Point local = item->convertToNodeSpace(touch->getLocation());
        const Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While an item is held, a second touch is refused.
    if (!isVisible() || m_selected) return false;
    m_selected = itemForTouch(touch);
    if (!m_selected) return false;
    m_selected->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* now = itemForTouch(touch);
    if (now == m_selected) return;
    if (m_selected) m_selected->unselected();
    m_selected = now;
    if (m_selected) m_selected->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    MenuItem* item = m_selected;
    // Cleared before activate, so the callback finds the menu free for a new touch.
    m_selected = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (m_selected) m_selected->unselected();
    m_selected = nullptr;
}

}  // namespace engine
