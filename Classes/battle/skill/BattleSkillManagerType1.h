// An attack skill (skill types 0 to 20): waves of projectiles and strikes at the 4 x 7 enemy grid in one of
// 21 patterns. Each wave sets its strikes (rows, columns or plain shots), which are fired one by one in
// random order at the fire interval; the next wave comes a wave interval after the last strike.
#pragma once
#include <cstdint>
#include <vector>

#include "battle/board/DamageInfo.h"
#include "battle/skill/BattleSkillType.h"

class BattleUIManager;

class BattleSkillManagerType1 : public BattleSkillType {
public:
    static constexpr float kWaveSeconds = 0.75f;
    static constexpr int kMaxLines = 4;    // strikes of a row pattern
    static constexpr int kMaxColumns = 7;  // strikes of a column pattern

    void Init(BattleUIManager* hud, float attack);
    bool Run() override;
    // One frame of the waves: a refill when no strike is pending, else the fire step. True once no strike
    // is pending and no wave is left.
    bool RunEffectLogic();

    // The strikes of one wave of a pattern with n strikes per wave: rows or columns, or zeros for the
    // plain shots; random picks are drawn from the candidates.
    static std::vector<int> WaveStrikes(int pattern, int n, const std::vector<int>& candidates);

    // The pattern tests.
    static bool IsRand(int t) { return t == 0; }
    static bool IsAll(int t) { return t == 1; }
    static bool IsLine(int t) { return t >= 2 && t <= 7; }
    static bool IsLineAll(int t) { return t == 2; }
    static bool IsLineHalfAll(int t) { return t == 3; }
    static bool IsLineLeft(int t) { return t == 4; }
    static bool IsLineHalfLeft(int t) { return t == 5; }
    static bool IsLineRight(int t) { return t == 6; }
    static bool IsLineHalfRight(int t) { return t == 7; }
    static bool IsColumn(int t) { return t == 8 || t == 9 || (t >= 13 && t <= 20); }
    static bool IsLineDirect(int t) { return t == 10; }
    static bool IsColumnDirect(int t) { return t == 11; }
    static bool IsRandThrouth(int t) { return t == 12; }
    static bool IsColumnLeft(int t) { return t == 13 || t == 14; }
    static bool IsColumnMid(int t) { return t == 15 || t == 16; }
    static bool IsColumnRight(int t) { return t == 17 || t == 18; }
    static bool IsColumnLR(int t) { return t == 19 || t == 20; }
    static bool IsThrough(int t) { return t == 9 || t == 14 || t == 16 || t == 18 || t == 20; }

    int GetWavesLeft() const { return m_nWaves; }
    int GetStrikes() const { return m_nAttCount; }
    int GetWaveInterval() const { return m_nWaveInterval; }
    int GetFireInterval() const { return m_nFireInterval; }
    const std::vector<int>& GetPending() const { return m_vecPending; }
    const DamageInfo& GetDamageInfo() const { return m_damageInfo; }

private:
    // The pending strike fired (one effect, two for the rows both ways, the enemies of patterns 0 and 1).
    void Fire(int entry);
    // The projectile of a strike, or null (and nothing made) when the strike is dropped.
    template <class Effect>
    void PushProjectile(int index, float target);
    void PushStrike(const engine::Point& point);

    int32_t m_nWaveInterval = 0;
    float m_fWaveTimer = 0;
    int32_t m_nWaves = 0;
    int32_t m_nAttCount = 0;
    int32_t m_nEffectTime = 0;
    float m_fRectRate = 0;
    int16_t m_sRectType = 0;
    int16_t m_sPattern = 0;
    float m_fFireTimer = 0;
    int32_t m_nFireInterval = 0;
    std::vector<int> m_vecPending;
    std::vector<int> m_vecCandidates;
    BattleUIManager* m_pBattleUIManager = nullptr;
    DamageInfo m_damageInfo;
};
