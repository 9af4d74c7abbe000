// One piece of the board: its logic cell, its nodes (a root node at the cell with its movies as keyed
// children) and the values it attacks with once it is matched.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/board/DamageInfo.h"
#include "battle/board/GridActor.h"

class BattleGeneralInfo;
class CCAnimeEx;
class CCMovieEx;
class CCTransform;

class DispelActor {
public:
    // Keys of the root node's children.
    static constexpr const char* kMove = "pMove";
    static constexpr const char* kIdle = "pIdle";  // the touchable movie
    static constexpr const char* kAttack = "pAttack";
    static constexpr const char* kDispel = "pDispel";
    static constexpr const char* kAttReady = "pAttReady";  // optional
    static constexpr const char* kGone = "pGone";

    DispelActor() = default;
    ~DispelActor();  // deletes the root node with every child
    DispelActor(const DispelActor&) = delete;
    DispelActor& operator=(const DispelActor&) = delete;

    CCMovieEx* GetMovie(const char* key) const;  // null for a bare piece or a missing child
    CCAnimeEx* GetGone() const;
    void StopAll();                  // stops every movie and the gone animation
    void PlayOnly(const char* key);  // stops everything, then plays that child from its start

    bool IsIdle() const { return m_grid.m_sState == GridActor::kStateIdle; }
    bool IsFree() const { return IsIdle() && !m_grid.IsMarked(); }  // may be touched, swapped or matched
    // In a group of five or more: attacks with the five-match bonuses.
    bool IsPerfect() const { return m_sNeighbour != 0; }

    GridActor m_grid;
    int16_t m_sDirection = 0;              // 1 up, 2 down, 3 right, 4 left
    CCTransform* m_pFollow = nullptr;      // general tiles only
    CCAnimeEx* m_pGeneralAnime = nullptr;  // general tiles only
    CCTransform* m_pRoot = nullptr;        // null for a bare piece
    std::string m_strAttEffPlist;
    std::vector<std::string> m_vecAttEffFrames;
    std::string m_strHitEffPlist;
    std::vector<std::string> m_vecHitEffFrames;
    int m_nEffectType = 0;  // the Soldier row's "AttEffectType"
    int m_nAttType = 0;     // the Soldier row's "AttType"
    BattleGeneralInfo* m_pGeneral = nullptr;
    SoldierInfo m_soldierInfo;
    uint32_t m_unTarget = 0;  // serial of the locked enemy; 0 none
    float m_fWalkSpeed = 0;   // per nominal frame
    float m_fAttTime = 0;     // nominal frames between two hits
    float m_fAttTimer = 0;
    float m_fPerfectTime = 0;
    float m_fPerfectTimer = 0;
    std::set<uint32_t> m_setAttacked;  // serials of the enemies a charge has hit
    int m_nMagicCount = 0;
    int16_t m_sNeighbour = 0;  // neighbours inside its match group; kept only in groups of five or more
    uint8_t m_byPowerBall = 1;
    int16_t m_sFlashDir = 0;
    uint8_t m_byFlashLevel = 255;
    uint8_t m_byFlashStep = 16;
    bool m_bPerfectStarted = false;  // the perfect wait has begun
    float m_fAttScale = 1;
};
