// The portrait of a soldier class that slides in from the right after a group of five or more, holds for
// two seconds and rises away while fading out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CCAnimeEx;
class CCGameLayer;

class PerfectDispelSoldier {
public:
    static constexpr int16_t kSlideIn = 1;
    static constexpr int16_t kHold = 2;
    static constexpr int16_t kLeave = 3;

    PerfectDispelSoldier() = default;
    virtual ~PerfectDispelSoldier();
    PerfectDispelSoldier(const PerfectDispelSoldier&) = delete;
    PerfectDispelSoldier& operator=(const PerfectDispelSoldier&) = delete;

    // The portrait picture of the sheet with the fire animation behind it, just outside the right edge.
    void Init(const std::string& sheet, const std::string& picture, const std::string& fireSheet,
              const std::vector<std::string>& fireFrames, CCGameLayer* layer);
    bool Run();  // true once it has left
    // Raises the portrait by its own height, so that a newer one can take its place.
    void ResetPos();
    CCAnimeEx* GetAnime() const { return m_pAnime; }
    int16_t GetState() const { return m_sState; }
    float GetY() const { return m_fY; }

private:
    CCAnimeEx* m_pAnime = nullptr;
    float m_fTimer = 0;
    float m_fSpeed = 0;
    float m_fStopX = 0;
    float m_fY = 0;
    int16_t m_sState = kSlideIn;
};
