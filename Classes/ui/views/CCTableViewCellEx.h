// A table cell that passes touches to the engine menu items it holds. Nothing creates it.
#pragma once
#include "engine/TableView.h"

namespace engine {
class MenuItem;
class Touch;
}  // namespace engine

class CCTableViewCellEx : public engine::TableViewCell {
public:
    static CCTableViewCellEx* create();
    engine::MenuItem* itemForTouch(engine::Touch* touch) const;
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void touchCancelled(engine::Touch* touch);
    engine::MenuItem* GetSelectedItem() const { return m_pSelected; }

private:
    CCTableViewCellEx() = default;
    engine::MenuItem* m_pSelected = nullptr;
};
