// A power or heal ball released by a matched piece: it waits, rises on an arc and falls onto the HUD's health
// bar, where the board applies it (power to the generals' skill charge, heal to the player side).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

class BattleUIManager;
class CCAnimeParticle;
class CCGameLayer;
class CCMaskAnime;

class DispelBall {
public:
    static constexpr int16_t kPower = 1;
    static constexpr int16_t kHeal = 2;
    static constexpr int16_t kPhaseWait = 0;
    static constexpr int16_t kPhaseRise = 1;
    static constexpr int16_t kPhaseFall = 2;
    static constexpr float kWaitFrames = 10;
    static constexpr int kPowerParticle = 0;  // blue ghost fire
    static constexpr int kHealParticle = 14;  // red ghost fire
    static constexpr const char* kPowerTexture = "BattleFramePaddingPowerBallBig";
    static constexpr const char* kHealTexture = "BattleFramePaddingBloodBallBig";

    DispelBall() = default;
    virtual ~DispelBall();  // deletes the particle
    DispelBall(const DispelBall&) = delete;
    DispelBall& operator=(const DispelBall&) = delete;

    // A ball of the type and value from the start point. A power ball flies on the given layer; a heal ball
    // on the health bar's layer (the given layer when the HUD has no bar). Without a bar the ball flies to
    // the HUD's HP-effect point.
    void Init(int16_t type, float value, const engine::Point& start, const std::string& sheet,
              const std::vector<std::string>& frames, CCGameLayer* layer, BattleUIManager* hud);
    // One frame; true once the ball has reached the bar.
    bool Run();

    float GetValue() const { return m_fValue; }
    int16_t GetType() const { return m_sType; }
    int16_t GetPhase() const { return m_sPhase; }
    engine::Point GetPosition() const { return m_position; }
    engine::Point GetTarget() const;  // where on the bar it lands
    bool IsWideArc() const { return m_bWideArc; }
    float GetRiseTime() const { return m_fRiseTime; }
    float GetFallTime() const { return m_fFallTime; }
    float GetOffsetX() const { return m_fOffsetX; }
    float GetApexY() const { return m_fApexY; }
    CCAnimeParticle* GetParticle() const { return m_pParticle; }

private:
    void MoveBy(float dx, float dy);
    float BarX() const;
    float BarY() const;
    float BarHalfWidth() const;  // half the bar's width times its front scale

    CCMaskAnime* m_pBar = nullptr;  // the HUD's, not owned
    engine::Point m_barPoint;       // where the ball flies without a bar
    float m_fBarWidth = 0;
    CCAnimeParticle* m_pParticle = nullptr;
    int16_t m_sType = kPower;
    int16_t m_sPhase = kPhaseWait;
    float m_fValue = 0;
    float m_fWaitTime = kWaitFrames;
    float m_fRiseTime = 0;
    float m_fFallTime = 0;
    float m_fStepX = 0;
    float m_fStepY = 0;
    float m_fApexY = 0;
    float m_fOffsetX = 0;
    engine::Point m_position;
    bool m_bWideArc = false;
};
