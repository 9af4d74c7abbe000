// Scroll and table views: a clipped view over a larger container that the finger drags, and a vertical
// list of cells asked of a data source, with the cell under the current touch.
#pragma once
#include <vector>

#include "engine/Layer.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    int getIdx() const { return m_idx; }
    void setIdx(int idx) { m_idx = idx; }

protected:
    TableViewCell() = default;

private:
    int m_idx = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;  // autoreleased
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class ScrollView : public Layer {
public:
    static constexpr int kTouchPriority = 0;
    bool initWithViewSize(const Size& size, Node* container = nullptr);
    const Size& getViewSize() const { return m_viewSize; }
    Node* getContainer() const { return m_container; }
    const Point& getContentOffset() const { return m_container->getPosition(); }
    void setContentOffset(const Point& p);
    void setContainerSize(const Size& s);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    bool isDragging() const { return m_dragging; }

protected:
    bool touchInView(Touch* touch) const;
    Size m_viewSize;
    Node* m_container = nullptr;
    bool m_dragging = false;
    Touch* m_touch = nullptr;
};

class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* source, const Size& viewSize);
    ~TableView() override;
    void setDataSource(TableViewDataSource* source) { m_source = source; }
    TableViewDataSource* getDataSource() const { return m_source; }
    void reloadData();  // asks every cell again, lays them out top down and sizes the container
    TableViewCell* cellAtIndex(unsigned idx) const;
    TableViewCell* getTouchedCell() const { return m_touched; }
    size_t getCellCount() const { return m_cells.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    TableView() = default;
    TableViewCell* cellUnder(Touch* touch) const;
    TableViewDataSource* m_source = nullptr;
    std::vector<TableViewCell*> m_cells;
    TableViewCell* m_touched = nullptr;
};

}  // namespace engine
