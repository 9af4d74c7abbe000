// One particle effect in a game layer, chosen by a kind from 0 to 16, with its texture picture; its owner
// moves and orders it and deletes it.
#pragma once
#include <string>

#include "engine/Geometry.h"

class CCGameLayer;
namespace engine {
class ParticleSystem;
}

class CCAnimeParticle {
public:
    static constexpr int kMaxKind = 16;
    static CCAnimeParticle* Create(const std::string& texture, int kind, CCGameLayer* layer);
    // The system for a kind, or null outside 0 to 16; sizes of kinds 0 and 14 follow the window width.
    static engine::ParticleSystem* MakeSystem(int kind);
    CCAnimeParticle() = default;
    virtual ~CCAnimeParticle();
    // False for an unknown kind or a picture that cannot be loaded.
    bool Init(const std::string& texture, int kind, CCGameLayer* layer);

    void SetPosition(float x, float y);
    void SetPositionX(float x);
    void SetPositionY(float y);
    void Move(float dx, float dy);
    void MoveX(float dx);
    void MoveY(float dy);
    engine::Point GetPosition() const;
    float GetPositionX() const { return GetPosition().x; }
    float GetPositionY() const { return GetPosition().y; }
    void SetZOrder(int z);
    float GetWidth() const { return m_textureSize.width; }
    float GetHeight() const { return m_textureSize.height; }
    engine::ParticleSystem* GetSystem() const { return m_pSystem; }

private:
    CCGameLayer* m_pLayer = nullptr;
    engine::ParticleSystem* m_pSystem = nullptr;
    engine::Size m_textureSize;
};
