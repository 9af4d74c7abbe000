// Kill named targets: the Enemy ids to kill, and the pending list of their spawns still alive or to come. Met
// when nothing is pending.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "StateClearType.h"

class StateClearType2 : public StateClearType {
public:
    StateClearType2() : StateClearType(kKillTargets) {}
    bool IsClear() override { return m_vecTarget.empty(); }

    void InsertTarget(const std::string& id) { m_setTarget.insert(id); }
    bool IsFind(const std::string& id) const { return m_setTarget.count(id) > 0; }
    void PushTarget(const std::string& id) { m_vecTarget.push_back(id); }
    // A killed enemy: removes one pending entry of its id and counts the kill; false when none was pending.
    bool EraseTarget(const std::string& id);
    int GetTargetSize() const { return static_cast<int>(m_vecTarget.size()); }
    const std::set<std::string>& GetTargets() const { return m_setTarget; }

private:
    std::set<std::string> m_setTarget;
    std::vector<std::string> m_vecTarget;
};
