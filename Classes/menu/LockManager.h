// The feature locks: what the menu kit calls of them each frame and when a menu moves in, and the roots
// under which the menu manager registers the nodes that the locks name.
#pragma once
#include "menu/NodeManager.h"

class LockManager : public NodeManager {
public:
    static LockManager* Instance();
    // The closed locks, read again from the unlock table when the menu manager registers the lock roots.
    void InitInfo() {}
    // Each frame, after the menu's own update and the tutorial rectangle.
    void DoLock() {}
    // A menu moved in: the locks follow the player's level.
    void UpdateLock(int level) { m_nLevel = level; }
    int GetLevel() const { return m_nLevel; }

private:
    LockManager() = default;
    int m_nLevel = 0;
};
