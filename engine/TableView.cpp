/*
 * Scrolls a container node inside a fixed view and fills it with rows from a data source.
 * ScrollView follows one touch at a time and moves the container within its bounds; TableView
 * extends those handlers to track the cell under the finger. Scrolling changes only the
 * container's position, so cells keep their places in it. initWithViewSize must come first,
 * because the other methods use the container without checking it.
 */
#include "engine/TableView.h"

#include "engine/Touch.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* c = new TableViewCell();
    c->autorelease();
    return c;
}

bool ScrollView::initWithViewSize(const Size& size, Node* container) {
    Layer::init();
    m_viewSize = size;
    setContentSize(size);
    m_container = container ? container : Node::create();
    addChild(m_container);
    setTouchMode(true, kTouchPriority, false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentOffset(const Point& p) {
    m_container->setPosition(p);
}

void ScrollView::setContainerSize(const Size& s) {
    m_container->setContentSize(s);
}

bool ScrollView::touchInView(Touch* touch) const {
    const Point local = convertToNodeSpace(touch->getLocation());
    return Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second finger is turned down while one is being followed, and so are touches on a hidden
    // view or outside it.
    if (!isVisible() || m_touch || !touchInView(touch)) return false;
    m_touch = touch;
    m_dragging = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != m_touch) return;
    m_dragging = true;
    const Point delta = touch->getLocation() - touch->getPreviousLocation();
    // Vertical lists: the container follows the finger within its bounds.
    const float minY = m_viewSize.height - m_container->getContentSize().height;
    // For a 200 high view and 500 of content, y stays between -300 (top row showing) and 0 (bottom
    // row showing). With only 120 of content, minY is 80 and the container is pinned there,
    // against the top of the view.
    float y = m_container->getPositionY() + delta.y;
    if (y > 0) y = 0;
    if (y < minY) y = minY;
    if (minY > 0) y = minY;
    setContentOffset(Point(m_container->getPositionX(), y));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch != m_touch) return;
    m_touch = nullptr;
    m_dragging = false;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch != m_touch) return;
    m_touch = nullptr;
    m_dragging = false;
}

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
    auto* t = new TableView();
    t->initWithViewSize(viewSize);
    t->m_source = source;
    t->reloadData();
    t->autorelease();
    return t;
}

TableView::~TableView() {
    for (TableViewCell* c : m_cells) c->release();
}

void TableView::reloadData() {
    for (TableViewCell* c : m_cells) {
        m_container->removeChild(c, true);
        c->release();
    }
    m_cells.clear();
    // Cleared because it may point to a cell just released.
    m_touched = nullptr;
    if (!m_source) return;
    const unsigned count = m_source->numberOfCellsInTableView(this);
    const Size cell = m_source->cellSizeForTable(this);
    const float height = cell.height * static_cast<float>(count);
    setContainerSize(Size(m_viewSize.width, height));
    for (unsigned i = 0; i < count; ++i) {
        TableViewCell* c = m_source->tableCellAtIndex(this, i);
        // A missing cell leaves a gap at its row, so a position in m_cells need not equal the row
        // index; cellAtIndex therefore compares stored indexes.
        if (!c) continue;
        c->retain();
        c->setIdx(static_cast<int>(i));
        c->setContentSize(cell);
        // Y grows upwards, so row 0 goes to the top: with 10 rows of 50 it sits at 450 and row 9
        // at 0.
        c->setPosition(0, height - cell.height * static_cast<float>(i + 1));
        m_container->addChild(c);
        m_cells.push_back(c);
    }
    // Scrolls to the top: 500 of content in a 200 high view gives -300, which puts row 0 at 150 to
    // 200 in the view.
    setContentOffset(Point(0, m_viewSize.height - height));
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (TableViewCell* c : m_cells)
        if (c->getIdx() == static_cast<int>(idx)) return c;
    return nullptr;
}

TableViewCell* TableView::cellUnder(Touch* touch) const {
    // Cell boxes are in the container's space, so converting the touch into it accounts for the
    // scroll offset.
    const Point p = m_container->convertToNodeSpace(touch->getLocation());
    for (TableViewCell* c : m_cells)
        if (c->boundingBox().containsPoint(p)) return c;
    return nullptr;
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    m_touched = cellUnder(touch);
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // Looked up after the base class has moved the container, so the result matches the new scroll
    // position.
    if (touch == m_touch) m_touched = cellUnder(touch);
}

void TableView::onTouchEnded(Touch* touch) {
    ScrollView::onTouchEnded(touch);
    m_touched = nullptr;
}

void TableView::onTouchCancelled(Touch* touch) {
    ScrollView::onTouchCancelled(touch);
    m_touched = nullptr;
}

}  // namespace engine
