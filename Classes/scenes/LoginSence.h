// The login scene: runs its manager every frame and, 1000 ms after the manager is done, leaves for
// character creation or user loading as the selector says.
#pragma once
#include <cstdint>

#include "engine/Layer.h"

class LoginManager;

class LoginSence : public engine::Layer {
public:
    static constexpr int16_t kStateRunning = 0;
    static constexpr int16_t kStateLeaving = 1;
    static constexpr int16_t kStateLeft = -1;
    // The leave moment is set this far ahead, and the scene leaves once it lies this far behind.
    static constexpr double kLeaveDelayMs = 500;

    static engine::Scene* scene();
    static LoginSence* create();
    ~LoginSence() override;
    bool init() override;
    void FixedUpdate(float dt);
    void draw(engine::Renderer&, const engine::AffineTransform&) override {}

    LoginManager* GetManager() const { return m_pManager; }
    int16_t GetState() const { return m_sState; }

private:
    void Leave();

    LoginManager* m_pManager = nullptr;  // owned
    int16_t m_sState = kStateRunning;
    uint64_t m_ullLeaveTick = 0;
};
