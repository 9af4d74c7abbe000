// The create of the menu buttons and pictures: a new widget whose picture list is set up, or null (the
// half-built widget deleted) when the list is empty.
#pragma once
#include <string>

class CCGameLayer;

namespace menu_button {

template <class T>
T* Create(const std::string& atlas, const std::string& frames, CCGameLayer* layer, bool touchable = true) {
    auto* button = new T();
    if (!button->Init(atlas, frames, layer, touchable)) {
        delete button;
        return nullptr;
    }
    return button;
}

}  // namespace menu_button
