// The character-creation scene: runs its manager every frame and, 1000 ms after the account check of the new
// character succeeded, goes on to user loading.
#pragma once
#include <cstdint>

#include "engine/Layer.h"

class UserCreateManager;

class UserCreateSence : public engine::Layer {
public:
    static constexpr int16_t kStateRunning = 0;
    static constexpr int16_t kStateLeaving = 1;
    static constexpr int16_t kStateLeft = -1;
    static constexpr double kLeaveDelayMs = 500;  // set this far ahead, left once this far behind

    static engine::Scene* scene();
    static UserCreateSence* create();
    ~UserCreateSence() override;
    bool init() override;
    void FixedUpdate(float dt);
    void draw(engine::Renderer&, const engine::AffineTransform&) override {}

    UserCreateManager* GetManager() const { return m_pManager; }
    int16_t GetState() const { return m_sState; }

private:
    UserCreateManager* m_pManager = nullptr;  // owned
    int16_t m_sState = kStateRunning;
    uint64_t m_ullLeaveTick = 0;
};
