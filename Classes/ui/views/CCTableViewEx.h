// A table view that forwards its touches to the menu items inside its cells. Nothing creates it.
#pragma once
#include "engine/TableView.h"

class CCTableViewCellEx;

class CCTableViewEx : public engine::TableView {
public:
    static CCTableViewEx* create(engine::TableViewDataSource* source, const engine::Size& viewSize);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    CCTableViewCellEx* GetTouchedCellEx() const { return m_pTouched; }

private:
    CCTableViewEx() = default;
    CCTableViewCellEx* m_pTouched = nullptr;
};
