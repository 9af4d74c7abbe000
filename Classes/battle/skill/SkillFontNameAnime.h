// A skill name that pulses once: it shrinks to 0.8 and grows back to its size.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Geometry.h"

class CCFontShadowEx;
class CCGameLayer;

class SkillFontNameAnime {
public:
    // Scale change per Run at a frame factor of 1, used in both directions; at that factor the
    // pulse is over after eight calls.
    static constexpr float kSpeed = 0.15f;
    static constexpr float kStartScale = 1.6f;
    static constexpr float kSmallest = 0.8f;

    SkillFontNameAnime() = default;
    virtual ~SkillFontNameAnime();
    // Copying is disabled because the label is held by an owning raw pointer, and two copies would
    // delete it twice.
    SkillFontNameAnime(const SkillFontNameAnime&) = delete;
    SkillFontNameAnime& operator=(const SkillFontNameAnime&) = delete;

    void Init(const std::string& text, const std::string& font, float fontSize, const engine::Size& box,
              CCGameLayer* layer, float x, float y);
    void Run();
    float GetScale() const { return m_fScale; }
    int16_t GetState() const { return m_sState; }

private:
    // Owned; null before Init.
    CCFontShadowEx* m_pLabel = nullptr;
    float m_fSpeed = kSpeed;
    float m_fScale = kStartScale;
    // 0 while shrinking, 1 while growing, 2 once finished, when Run returns at once.
    int16_t m_sState = 0;
};
