// What one hit does, for soldier pieces and skills alike, and the soldier values a piece type adds to it.
#pragma once
#include <cstdint>
#include <string>

struct DamageInfo {
    std::string m_strSound;    // played with each hit
    float m_fAddAttack = 0;    // added to the attack before the class factors
    float attack = 0;          // an absolute amount, or a share of the target's maximum HP when below 1
    int m_nCriRate = 0;        // critical chance per 10000
    int m_nCombo = 0;          // hits still to deal
    int m_nInitCombo = 0;      // hits at the start
    uint8_t m_byFirstHit = 0;  // set by the first hit
};

struct SoldierInfo : DamageInfo {
    static constexpr float kPowerPerPiece = 0.33334f;

    float m_fFiveAdd = 0;             // multiplier of a piece in a group of five or more
    float m_fPower = kPowerPerPiece;  // value of the power ball a matched piece releases
    int m_nReserved = 0;
};
