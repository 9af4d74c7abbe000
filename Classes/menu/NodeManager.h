// The named root nodes under which the tutorial and the feature locks find the nodes their data tables name.
#pragma once
#include <map>
#include <string>

class CCTransform;

class NodeManager {
public:
    virtual ~NodeManager() = default;
    // Registers (or replaces) the root of a name; not owned.
    void AddRootNode(const std::string& name, CCTransform* node);
    CCTransform* GetRootNode(const std::string& name) const;
    // Forgets every name under which the node is registered (its owner is about to delete it).
    void DelRootNode(const CCTransform* node);
    const std::map<std::string, CCTransform*>& GetRootNodes() const { return m_mapRoot; }

protected:
    std::map<std::string, CCTransform*> m_mapRoot;
};
