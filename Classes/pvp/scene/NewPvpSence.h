// The battle-engine duel scene's only layer: it owns the duel manager, runs it once per frame and, once
// NewPvpManager::s_bChangeScene is set, leaves about one second later through the transition scene towards
// the main menu. Nothing opens this scene and nothing sets the flag.
#pragma once
#include <cstdint>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class NewPvpManager;

class NewPvpSence : public engine::Layer {
public:
    static constexpr int16_t kEndRunning = 0;
    static constexpr int16_t kEndLeaving = 1;
    static constexpr int16_t kEndLeft = -1;
    static constexpr double kLeaveDelayMs =
        500;  // the deadline is set this far ahead and left this long after

    static engine::Scene* scene();
    static NewPvpSence* create();
    ~NewPvpSence() override;
    bool init() override;
    void FixedUpdate(float dt);

    NewPvpManager* GetManager() const { return m_pManager; }
    int16_t GetEndState() const { return m_sEndState; }

private:
    void Leave();

    NewPvpManager* m_pManager = nullptr;
    int16_t m_sEndState = kEndRunning;
    uint64_t m_ullLeaveTick = 0;
};
