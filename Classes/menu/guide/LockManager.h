// The feature locks: controls named by path in "MainUnlockInfo" stay locked below their "UnlockLv". The
// locks still closed for the player's level are drawn on the lock layer over their controls, each once its
// control has finished sliding in.
#pragma once
#include <map>
#include <string>

#include "menu/guide/NodeManager.h"

class CLockLayer;

struct sLockInfo {
    int m_nLevel = 0;  // "UnlockLv"
    std::string m_strPlistPic;
    std::string m_strUnitPic;  // the explanation picture, without ".png"
    int m_nTargetType = 0;
};

class LockManager : public NodeManager {
public:
    static constexpr int kTargetButton = 1;
    static constexpr int kTargetMaterialSlot = 10;
    static constexpr const char* kLockPicture = "FrameChooseButtonLock.png";

    static LockManager* Instance();
    void Reset();  // tests: no lock, no root

    // Every row of "MainUnlockInfo" as a closed lock under its node path.
    void InitInfo();
    // Opens every lock whose level is at most `level`.
    void RemoveLock(int level);
    // The locks still closed whose controls are on screen wait to be drawn; the layer is on while any
    // waits.
    void UpdateLock(int level);
    // Each frame: every waiting lock whose control is in place is drawn, once.
    void DoLock();
    // The explanation picture of a path's lock, "" without one.
    std::string GetLelInfo(const std::string& path) const;

    int GetLevel() const { return m_nLevel; }
    const std::map<std::string, sLockInfo>& GetLocks() const { return m_mapLock; }
    size_t GetWaitingCount() const { return m_mapWaiting.size(); }
    // The lock layer of the current scene (tag 23432), or null.
    static CLockLayer* GetLockLayer();

private:
    LockManager() = default;
    // The path's control when it is there and counts for its lock's kind, else null.
    CCTransform* FindControl(const std::string& path, const sLockInfo& lock) const;

    std::map<std::string, sLockInfo> m_mapLock;
    // Paths only: each control is looked up again when it is drawn, so a deleted one is never reached.
    std::map<std::string, int> m_mapWaiting;  // path -> target type
    int m_nLevel = 0;
};
