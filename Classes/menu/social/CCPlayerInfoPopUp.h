// The player card, opened from the user bar of the main-menu scene.
#pragma once

class CCGameLayer;
class MenuManger;

class CCPlayerInfoPopUp {
public:
    static CCPlayerInfoPopUp* create(CCGameLayer* layer, MenuManger* manager);
    virtual ~CCPlayerInfoPopUp() = default;
    void initWithMenu(CCGameLayer* layer, MenuManger* manager);

    virtual void OnMoveIn() { m_bShow = true; }
    virtual void OnMoveOut() { m_bShow = false; }
    virtual void FixedUpdate() {}
    virtual void OnDrawRect() {}
    bool IsShow() const { return m_bShow; }

private:
    CCGameLayer* m_pLayer = nullptr;
    MenuManger* m_pManager = nullptr;
    bool m_bShow = false;
};
