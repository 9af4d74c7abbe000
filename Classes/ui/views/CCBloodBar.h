// A gauge of one stretched frame-sequence picture: the fill scales it along one axis while the named end
// stays where it is when the bar is full.
#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

class CCAnimeEx;
class CCGameLayer;

class CCBloodBar {
public:
    enum FixedEnd { kFixLeft = 0, kFixRight = 1, kFixTop = 2, kFixBottom = 3 };
    static constexpr float kEpsilon = 0.00001f;

    // Null when the picture cannot be created; otherwise the caller owns the bar.
    static CCBloodBar* Create(const std::string& atlas, const std::vector<std::string>& frames,
                              CCGameLayer* layer, float fullX, float fullY, unsigned loops);
    CCBloodBar() = default;
    virtual ~CCBloodBar();
    bool Init(const std::string& atlas, const std::vector<std::string>& frames, CCGameLayer* layer,
              float fullX, float fullY, unsigned loops);

    void SetDirect(int end) { m_nFixedEnd = end; }
    // Stored as given: the limits 0 and 1 are applied in Run, so GetScale may return a value
    // outside them before that.
    void SetScale(float fill) { m_fFill = fill; }
    void Run();
    void SetSrcPos(float x, float y) { m_fFullX = x, m_fFullY = y; }
    void SetSrcPos(const engine::Point& p) { SetSrcPos(p.x, p.y); }
    void SetSrcPosX(float x) { m_fFullX = x; }
    void SetSrcPosY(float y) { m_fFullY = y; }
    void MoveX(float dx);
    void MoveY(float dy);
    void SetZOrder(int z);

    CCAnimeEx* GetAnime() const { return m_pAnime; }
    float GetAnimePosX() const;
    float GetAnimePosY() const;
    float GetSrcX() const { return m_fFullX; }
    float GetSrcY() const { return m_fFullY; }
    float GetScale() const { return m_fFill; }

private:
    // Owned by the bar and deleted with it. Null until Init succeeds, hence the checks before each
    // use.
    CCAnimeEx* m_pAnime = nullptr;
    // Centre of the picture when the bar is full; Run measures its shift from here, not from the
    // picture's present place.
    float m_fFullX = 0, m_fFullY = 0;
    int m_nFixedEnd = kFixRight;
    float m_fFill = 0;
    // Lies outside the 0 to 1 range, so the first Run applies even a fill of 0.
    float m_fApplied = -1.0f;
};
