// The base of the enemy debuffs: one member object of each kind per enemy, so a debuff of a running kind is
// restarted, never stacked. Each counts its own duration in nominal frames; its icon is made on first use
// and shown in turn by the enemy's icon cycler.
#pragma once
#include <string>
#include <vector>

class CCAnimeEx;
class CCGameLayer;
class EnemyInfo;

class EnemyBuffInfo {
public:
    static constexpr int kIconZOrder = 10;

    EnemyBuffInfo() = default;
    virtual ~EnemyBuffInfo();
    EnemyBuffInfo(const EnemyBuffInfo&) = delete;
    EnemyBuffInfo& operator=(const EnemyBuffInfo&) = delete;

    virtual void Run() {}

    void Init(int kind, EnemyInfo* owner);
    // The owner stands on the field: only then does a debuff take.
    bool CheckHit() const;

    bool IsActive() const { return m_bActive; }
    float GetTimer() const { return m_fTimer; }
    float GetDuration() const { return m_fDuration; }
    CCAnimeEx* GetIcon() const { return m_pIcon; }
    EnemyInfo* GetOwner() const { return m_pOwner; }
    int GetKind() const { return m_nKind; }

protected:
    // The common start: timer 0, the duration, active; the icon made (or re-made from the new frames) on the
    // layer; registered with the icon cycler when asked.
    void Start(float duration, const std::string& atlas, const std::vector<std::string>& frames,
               CCGameLayer* layer, bool registerIcon);
    // Makes or re-makes the icon without showing it; false when the frames make none.
    bool MakeIcon(const std::string& atlas, const std::vector<std::string>& frames, CCGameLayer* layer);
    // Adds the frame-rate factor to the timer; true once the duration has passed.
    bool Tick();

    CCAnimeEx* m_pIcon = nullptr;
    bool m_bActive = false;
    int m_nKind = 0;
    float m_fTimer = 0;
    float m_fDuration = 0;
    EnemyInfo* m_pOwner = nullptr;
};
