/*
 * Adds touch forwarding to the engine's table view. The base class handles each touch first and
 * decides which cell is touched; the handlers then pass the touch to that cell and keep it in
 * m_pTouched until the touch ends or is cancelled.
 */
#include "CCTableViewEx.h"

#include "CCTableViewCellEx.h"

CCTableViewEx* CCTableViewEx::create(engine::TableViewDataSource* source, const engine::Size& viewSize) {
    auto* t = new CCTableViewEx();
    t->initWithViewSize(viewSize);
    t->setDataSource(source);
    t->reloadData();
    t->autorelease();
    return t;
}

bool CCTableViewEx::onTouchBegan(engine::Touch* touch) {
    const bool claimed = engine::TableView::onTouchBegan(touch);
    if (auto* cell = dynamic_cast<CCTableViewCellEx*>(getTouchedCell())) {
        m_pTouched = cell;
        cell->touchBegan(touch);
    }
    return claimed;
}

void CCTableViewEx::onTouchMoved(engine::Touch* touch) {
    engine::TableView::onTouchMoved(touch);
    // When the base reports another cell, or none, the old one is cancelled so its item loses the
    // highlight.
    if (getTouchedCell() != m_pTouched) {
        if (m_pTouched) m_pTouched->touchCancelled(touch);
        m_pTouched = dynamic_cast<CCTableViewCellEx*>(getTouchedCell());
    }
    if (m_pTouched) m_pTouched->touchMoved(touch);
}

void CCTableViewEx::onTouchEnded(engine::Touch* touch) {
    // Goes to ScrollView and past TableView's own handler, so m_touched has to be cleared here.
    engine::ScrollView::onTouchEnded(touch);
    m_touched = nullptr;
    CCTableViewCellEx* cell = m_pTouched;
    m_pTouched = nullptr;
    if (cell) cell->touchEnded(touch);
}

void CCTableViewEx::onTouchCancelled(engine::Touch* touch) {
    engine::TableView::onTouchCancelled(touch);
    CCTableViewCellEx* cell = m_pTouched;
    m_pTouched = nullptr;
    if (cell) cell->touchCancelled(touch);
}
