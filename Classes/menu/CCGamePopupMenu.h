// The base of the boxes a menu opens over itself (warnings, cards, reward boxes): a widget with named
// children of its own, shown by OnMoveIn and hidden by OnMoveOut, and deleted by its owner. Its popup
// buttons report their releases to OnEnded, which compares the sender with its own buttons.
#pragma once
#include <map>
#include <string>

#include "ui/CCTransform.h"
#include "ui/buttons/CCClickOwner.h"

class CCGameMenu;

class CCGamePopupMenu : public CCTransform, public CCClickOwner {
public:
    // The child of that key among the popup's own, or null.
    CCTransform* GetChild(const std::string& key) const override;

    virtual void FixedUpdate() = 0;
    virtual void OnMoveIn() = 0;
    virtual void OnMoveOut() = 0;
    virtual void OnDrawRect() = 0;
    virtual void OnTouchBegen(void* sender) {}
    virtual void OnEnded(void* sender) {}

    // A button bound to the popup was released.
    void OnClickButton(CCMenuClickButton* button, const std::string&) override { OnEnded(button); }

    void SetOwnerMenu(CCGameMenu* menu) { m_pOwnerMenu = menu; }
    CCGameMenu* GetOwnerMenu() const { return m_pOwnerMenu; }
    bool AddPopupChild(const std::string& key, CCTransform* child);  // false when the key is taken

protected:
    CCGameMenu* m_pOwnerMenu = nullptr;
    std::map<std::string, CCTransform*> m_mapChild;  // not owned: the popup's own members
};
