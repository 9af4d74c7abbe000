/*
 * Keeps a popup's children by key: a duplicate key leaves the first child in place.
 */
#include "menu/CCGamePopupMenu.h"

CCTransform* CCGamePopupMenu::GetChild(const std::string& key) const {
    auto it = m_mapChild.find(key);
    return it == m_mapChild.end() ? nullptr : it->second;
}

bool CCGamePopupMenu::AddPopupChild(const std::string& key, CCTransform* child) {
    return m_mapChild.emplace(key, child).second;
}
