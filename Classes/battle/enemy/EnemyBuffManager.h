// The icon cycler of one enemy: each active debuff's icon shows for half a second in turn, with half a second
// between two icons (a single debuff's icon blinks). A debuff drops out the first time the cursor meets it
// inactive. Holds the debuffs, which the enemy owns as members, without owning them.
#pragma once
#include <functional>
#include <set>

class EnemyBuffInfo;

class EnemyBuffManager {
public:
    static constexpr float kSwitchSeconds = 0.5f;

    EnemyBuffManager();
    virtual ~EnemyBuffManager() = default;
    EnemyBuffManager(const EnemyBuffManager&) = delete;
    EnemyBuffManager& operator=(const EnemyBuffManager&) = delete;

    void InsertEnemyBuffInfo(EnemyBuffInfo* buff);  // once: a registered debuff stays registered once
    void DeleteEnemyBuffInfo(EnemyBuffInfo* buff);  // stops its icon and drops it
    void Run();

    size_t GetSize() const { return m_setBuff.size(); }
    bool IsRegistered(const EnemyBuffInfo* buff) const;
    bool IsShowPhase() const { return m_bShow; }
    // The debuff whose icon the cursor is on; null at the end.
    EnemyBuffInfo* GetCursor() const;

private:
    // The debuffs are members of one enemy, declared in the order their icons take turns: address order.
    using BuffSet = std::set<EnemyBuffInfo*, std::less<EnemyBuffInfo*>>;

    BuffSet m_setBuff;
    BuffSet::iterator m_itCursor;
    float m_fTimer = 0;
    float m_fInterval;
    bool m_bShow = false;  // the first turn hides
    EnemyBuffInfo* m_pLastHidden = nullptr;
};
