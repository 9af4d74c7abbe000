// A holder of one engine menu with one item, with scale actions on the menu. Nothing creates it.
#pragma once
#include <functional>
#include <string>

namespace engine {
class Action;
class Menu;
class MenuItem;
class Node;
class Object;
}  // namespace engine
class CCGameLayer;

class CCMenuButton {
public:
    using Selector = std::function<void(engine::Object*)>;
    // A null item still gives a holder, with an empty menu.
    static CCMenuButton* create(engine::MenuItem* item, const std::string& name = "");
    static CCMenuButton* create(engine::Node* normal, engine::Node* selected,
                                engine::Node* disabled = nullptr, Selector selector = nullptr,
                                const std::string& name = "");
    CCMenuButton();
    virtual ~CCMenuButton();
    void Init(CCGameLayer* layer, int z);
    void ActionScaleTo(float t, float s);
    void ActionScaleTo(float t, float s1, float s2);
    engine::Menu* GetMenu() const { return m_pMenu; }
    const std::string& GetName() const { return m_strName; }

private:
    std::string m_strName;
    // The scale action started last, held with a reference until it is replaced or the holder is
    // deleted.
    engine::Action* m_pScale = nullptr;
    // Taken without a reference of its own; the menu keeps the item alive.
    engine::MenuItem* m_pItem = nullptr;
    // Retained from the constructor to the destructor, so it can be used before Init and without a
    // layer.
    engine::Menu* m_pMenu = nullptr;
};
