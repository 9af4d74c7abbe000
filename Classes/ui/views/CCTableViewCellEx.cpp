/*
 * Hands a touch on a table cell to the menu item under it. itemForTouch does the hit test, and the
 * handlers keep the highlighted item in m_pSelected between calls, so touchEnded activates what
 * the last touchBegan or touchMoved found.
 */
#include "CCTableViewCellEx.h"

#include "engine/Menu.h"
#include "engine/Touch.h"

CCTableViewCellEx* CCTableViewCellEx::create() {
    auto* c = new CCTableViewCellEx();
    c->autorelease();
    return c;
}

engine::MenuItem* CCTableViewCellEx::itemForTouch(engine::Touch* touch) const {
    if (!touch) return nullptr;
    for (engine::Node* child : getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The point is converted into the item's own space, so the rectangle to test starts at 0,0
        // wherever the item stands.
        const engine::Point local = item->convertToNodeSpace(touch->getLocation());
        const engine::Size s = item->getContentSize();
        if (engine::Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool CCTableViewCellEx::touchBegan(engine::Touch* touch) {
    m_pSelected = itemForTouch(touch);
    if (!m_pSelected) return false;
    m_pSelected->selected();
    return true;
}

void CCTableViewCellEx::touchMoved(engine::Touch* touch) {
    engine::MenuItem* now = itemForTouch(touch);
    if (now == m_pSelected) return;
    if (m_pSelected) m_pSelected->unselected();
    m_pSelected = now;
    if (m_pSelected) m_pSelected->selected();
}

void CCTableViewCellEx::touchEnded(engine::Touch*) {
    engine::MenuItem* item = m_pSelected;
    // Cleared before activate(), so the item's callback already sees this cell without a
    // selection.
    m_pSelected = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void CCTableViewCellEx::touchCancelled(engine::Touch*) {
    if (m_pSelected) m_pSelected->unselected();
    m_pSelected = nullptr;
}
