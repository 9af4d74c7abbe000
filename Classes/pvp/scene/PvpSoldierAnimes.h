// The six frame animations of one soldier kind for the battle-engine duel scene, under one container:
// move, idle, attack, gone, dispel and (when its row exists) attack-ready, each from the Animation row the
// Soldier row names, with the attack's time of twice its frame count in nominal frames.
#pragma once
#include <string>

class CCAnimeEx;
class CCGameLayer;
class CCTransform;

class PvpSoldierAnimes {
public:
    static constexpr const char* kMove = "pMove";
    static constexpr const char* kIdle = "pIdle";
    static constexpr const char* kAttack = "pAttack";
    static constexpr const char* kGone = "pGone";
    static constexpr const char* kDispel = "pDispel";
    static constexpr const char* kAttReady = "pAttReady";

    PvpSoldierAnimes() = default;
    ~PvpSoldierAnimes();
    PvpSoldierAnimes(const PvpSoldierAnimes&) = delete;
    PvpSoldierAnimes& operator=(const PvpSoldierAnimes&) = delete;

    // False (and nothing built) when the Soldier row or one of its five required Animation rows is
    // missing. `value` is kept with the animations for their owner.
    bool Init(CCGameLayer* layer, const std::string& soldierId, int value);
    void StopAll();
    void ClearAll();  // deletes the container with every animation

    CCTransform* GetRoot() const { return m_pRoot; }
    CCAnimeEx* GetAnime(const std::string& key) const;
    float GetAttTime() const { return m_fAttTime; }
    int GetValue() const { return m_nValue; }

private:
    CCTransform* m_pRoot = nullptr;
    float m_fAttTime = 0;
    int m_nValue = 0;
};
