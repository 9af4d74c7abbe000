// One flying or standing effect of a soldier or a magic bolt: repeated hits on a cell, a projectile to a
// cell, or an area hit around a cell, with the attacker's damage and the animation that shows it.
#pragma once
#include <string>
#include <vector>

#include "battle/board/DamageInfo.h"

class CCAnimeEx;

class PlayerEffectInfo {
public:
    // Effect types.
    static constexpr int kRepeat = 1;      // hits the enemy in the cell once per duration, combo times
    static constexpr int kProjectile = 2;  // flies to the cell and hits once
    static constexpr int kArea = 3;        // hits the cell and the cells around it once

    PlayerEffectInfo() = default;
    virtual ~PlayerEffectInfo();  // deletes the animation
    PlayerEffectInfo(const PlayerEffectInfo&) = delete;
    PlayerEffectInfo& operator=(const PlayerEffectInfo&) = delete;

    int m_nEffectType = 0;
    DamageInfo m_damage;  // a copy of the attacker's
    int m_nType = 0;      // attacker piece type
    int m_nRow = 0;       // target cell of the enemy grid
    int m_nColumn = 0;
    CCAnimeEx* m_pAnime = nullptr;  // owned
    std::string m_strHitPlist;
    std::vector<std::string> m_vecHitFrames;
    int m_nDuration = 0;  // nominal frames
    float m_fTimer = 0;
    float m_fStepX = 0;  // per nominal frame
    float m_fStepY = 0;
    bool m_bSoundPlayed = false;  // an area hit plays its sound once
};
