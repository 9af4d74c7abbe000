/*
 * Maps names to root nodes it does not own; a node must be removed before it is deleted, or
 * lookups return a dangling pointer.
 */
#include "menu/NodeManager.h"

void NodeManager::AddRootNode(const std::string& name, CCTransform* node) {
    m_mapRoot[name] = node;
}

CCTransform* NodeManager::GetRootNode(const std::string& name) const {
    auto it = m_mapRoot.find(name);
    return it == m_mapRoot.end() ? nullptr : it->second;
}

void NodeManager::DelRootNode(const CCTransform* node) {
    for (auto it = m_mapRoot.begin(); it != m_mapRoot.end();) {
        if (it->second == node) {
            // Erasing yields the next entry, so the loop advances only otherwise.
            it = m_mapRoot.erase(it);
        } else {
            ++it;
        }
    }
}
