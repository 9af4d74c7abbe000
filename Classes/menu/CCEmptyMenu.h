// The base of the menus whose screens come later: each stands in the registry under its own id and takes its
// part in every switch, update and packet offer like any menu, and while it is moved in it shows its id in
// the middle of the menu area, so that a player who reaches it sees where they are.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"

class CCFontShadowEx;

class CCEmptyMenu : public CCGameMenu {
public:
    // When the menu takes its registry id as its own menu id (as its finished screen does): never, when it
    // is made, or each time it moves in.
    enum class EIdRule { kNever, kOnCreate, kOnMoveIn };

    ~CCEmptyMenu() override;

    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}

    const std::string& GetRegistryId() const { return m_strRegistryId; }
    bool IsIdShown() const;

protected:
    CCEmptyMenu(const char* registryId, EIdRule rule);
    // new T, then its manager and its id label.
    template <class T>
    static T* CreateEmpty(MenuManger* manager) {
        T* menu = new T();
        menu->InitEmpty(manager);
        return menu;
    }
    // The manager and the id label on the manager's layer 15, at the centre of the menu area; no label
    // when the manager has no layers.
    void InitEmpty(MenuManger* manager);

private:
    std::string m_strRegistryId;
    EIdRule m_eIdRule;
    CCFontShadowEx* m_pIdLabel = nullptr;  // owned
};
