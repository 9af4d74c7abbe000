/*
 * Wraps one engine menu, which is created with the holder and put on a layer by Init. The scale
 * actions run on the whole menu, not on the item.
 */
#include "CCMenuButton.h"

#include "engine/Actions.h"
#include "engine/Menu.h"
#include "ui/CCGameLayer.h"
#include "ui/WidgetMotion.h"

CCMenuButton* CCMenuButton::create(engine::MenuItem* item, const std::string& name) {
    auto* b = new CCMenuButton();
    b->m_strName = name;
    if (item) {
        b->m_pItem = item;
        b->m_pMenu->addItem(item);
    }
    return b;
}

CCMenuButton* CCMenuButton::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                   Selector selector, const std::string& name) {
    return create(engine::MenuItemSprite::create(normal, selected, disabled, std::move(selector)), name);
}

CCMenuButton::CCMenuButton() {
    m_pMenu = engine::Menu::create();
    m_pMenu->retain();
}

CCMenuButton::~CCMenuButton() {
    m_pMenu->removeAllChildren(true);
    // The parent lets go of the menu before the holder drops its own reference, so nothing stays
    // on the layer.
    m_pMenu->removeFromParent();
    widget_motion::Clear(m_pScale);
    m_pMenu->release();
}

void CCMenuButton::Init(CCGameLayer* layer, int z) {
    // A menu that already has a parent stays there, so a second Init changes neither layer nor z
    // order.
    if (layer && !m_pMenu->getParent()) layer->addChild(m_pMenu, z);
}

void CCMenuButton::ActionScaleTo(float t, float s) {
    engine::Action* a = engine::ScaleTo::create(t, s);
    m_pMenu->runAction(a);
    widget_motion::Hold(m_pScale, a);
}

void CCMenuButton::ActionScaleTo(float t, float s1, float s2) {
    // Jumps to s1 and then scales to s2 over t seconds: (0.2, 1.2, 1) starts enlarged and shrinks
    // to normal size.
    m_pMenu->setScale(s1);
    ActionScaleTo(t, s2);
}
