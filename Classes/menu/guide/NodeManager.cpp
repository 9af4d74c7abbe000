/*
 * Turns paths of the data tables into widgets, starting from a map of named roots or from a child
 * of a menu. The lookups split the path, find the start widget and let GetChild walk the remaining
 * parts, passing null through from any stage. The roots are plain pointers that are never deleted
 * here.
 */
#include "menu/guide/NodeManager.h"

#include "menu/CCGameMenu.h"
#include "ui/CCTransform.h"

namespace {
const char kPathSeparator[] = ";";
}

void NodeManager::AddRootNode(const std::string& name, CCTransform* node, const CCLiveObject* owner) {
    Root root;
    root.node = node;
    // A token never filled in also reads as expired, so this flag is needed to tell a root without
    // an owner from one whose owner is gone.
    root.owned = owner != nullptr;
    if (owner) root.owner = owner->GetLiveToken();
    m_mapRoot[name] = root;
}

void NodeManager::RemoveRootNode(const std::string& name) {
    m_mapRoot.erase(name);
}

void NodeManager::DelRootNode(const CCTransform* node) {
    for (auto it = m_mapRoot.begin(); it != m_mapRoot.end();) {
        if (it->second.node == node) {
            it = m_mapRoot.erase(it);
        } else {
            ++it;
        }
    }
}

CCTransform* NodeManager::GetRootNode(const std::string& name) const {
    auto it = m_mapRoot.find(name);
    if (it == m_mapRoot.end()) return nullptr;
    // The dead entry stays in the map until it is replaced or removed, but its pointer is no
    // longer given out.
    if (it->second.owned && it->second.owner.expired()) return nullptr;
    return it->second.node;
}

std::vector<std::string> NodeManager::SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    if (path.empty()) return parts;
    size_t start = 0;
    for (;;) {
        const size_t cut = path.find(kPathSeparator, start);
        // Empty parts are kept: "a;;b" gives "a", "" and "b", and "a;" gives "a" and "". Only a
        // wholly empty path gives no parts.
        parts.push_back(path.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return parts;
}

CCTransform* NodeManager::GetChild(CCTransform* node, const std::vector<std::string>& parts, size_t from) {
    for (size_t i = from; node && i < parts.size(); ++i) node = node->GetChild(parts[i]);
    return node;
}

CCTransform* NodeManager::GetNode(const std::string& path) const {
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    return GetChild(GetRootNode(parts[0]), parts, 1);
}

CCTransform* NodeManager::GetFatherNode(CCGameMenu* menu, const std::string& path) {
    const std::vector<std::string> parts = SplitPath(path);
    if (!menu || parts.empty()) return nullptr;
    return menu->GetChild(parts[0]);
}

CCTransform* NodeManager::GetChildNode(CCGameMenu* menu, const std::string& path) {
    const std::vector<std::string> parts = SplitPath(path);
    if (!menu || parts.empty()) return nullptr;
    return GetChild(menu->GetChild(parts[0]), parts, 1);
}
