// The feature locks: what the menu kit calls of them each frame and when a menu moves in.
#pragma once

class LockManager {
public:
    static LockManager* Instance();
    // Each frame, after the menu's own update and the tutorial rectangle.
    void DoLock() {}
    // A menu moved in: the locks follow the player's level.
    void UpdateLock(int level) { m_nLevel = level; }
    int GetLevel() const { return m_nLevel; }

private:
    LockManager() = default;
    int m_nLevel = 0;
};
