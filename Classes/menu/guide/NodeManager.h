// Finds a widget from a path of the data tables: parts separated by ";", the first naming a registered root
// (or a child of a menu), each further part a keyed child (the scrolling list reads its parts as indices).
// A root registered with its owner is forgotten once the owner is gone, so no path ever reaches a widget
// that was deleted with its menu or with the menu manager.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "foundation/CCLiveObject.h"

class CCGameMenu;
class CCTransform;

class NodeManager {
public:
    virtual ~NodeManager() = default;

    // Registers (or replaces) a root. With an owner, the root counts only while the owner lives.
    void AddRootNode(const std::string& name, CCTransform* node, const CCLiveObject* owner = nullptr);
    void RemoveRootNode(const std::string& name);
    void DelRootNode(const CCTransform* node);  // every name the node is registered under
    void ClearRootNode() { m_mapRoot.clear(); }
    CCTransform* GetRootNode(const std::string& name) const;  // null when unregistered or gone

    // The root of the first part, followed through the rest; null on any missing part.
    CCTransform* GetNode(const std::string& path) const;
    // The menu's child of the first part.
    static CCTransform* GetFatherNode(CCGameMenu* menu, const std::string& path);
    // The menu's child of the first part, followed through the rest.
    static CCTransform* GetChildNode(CCGameMenu* menu, const std::string& path);
    // Follows parts[from..] from the node through each keyed child.
    static CCTransform* GetChild(CCTransform* node, const std::vector<std::string>& parts, size_t from = 0);
    static std::vector<std::string> SplitPath(const std::string& path);

private:
    struct Root {
        CCTransform* node = nullptr;
        bool owned = false;  // counts only while the owner token lives
        CCLiveObject::Token owner;
    };
    std::map<std::string, Root> m_mapRoot;
};
