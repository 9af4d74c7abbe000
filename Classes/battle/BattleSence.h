// The battle scene's only layer: it owns the battle manager, runs it once per frame and, once a frame has set
// BattleManager::s_bChangeScene, leaves about one second later: the statistics of a won battle go to the
// client model, the tutorial battle tells the server it is over, and the scene that follows a battle replaces
// it.
#pragma once
#include <cstdint>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class BattleManager;

class BattleSence : public engine::Layer {
public:
    static constexpr int16_t kEndRunning = 0;
    static constexpr int16_t kEndLeaving = 1;
    static constexpr int16_t kEndLeft = -1;
    static constexpr double kLeaveDelayMs =
        500;  // the deadline is set this far ahead and left this long after
    static constexpr uint16_t kCommandLeaveTutorial = 71;

    // The scene that follows a battle (the transition scene, which lives in a higher layer and registers
    // itself at start-up); it also chooses where the transition goes.
    using LeaveSceneFn = engine::Scene* (*)();
    static void SetLeaveScene(LeaveSceneFn fn);

    static engine::Scene* scene();
    static BattleSence* create();
    ~BattleSence() override;
    bool init() override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;
    void FixedUpdate(float dt);

    BattleManager* GetBattleManager() const { return m_pBattleManager; }
    int16_t GetEndState() const { return m_sEndState; }
    bool IsDataError() const { return m_bDataError; }

private:
    void Leave();
    void StoreStatistics();

    BattleManager* m_pBattleManager = nullptr;
    int16_t m_sEndState = kEndRunning;
    uint64_t m_ullLeaveTick = 0;
    bool m_bDataError = false;  // the stage cannot be played: the battle never runs and leaves at once
};
