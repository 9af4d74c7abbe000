// The transition scene every later scene change passes through: 200 ms after it starts it replaces itself by
// the scene LoginManager::s_cChangeScene selects (1 main menu, 2 battle, 3 duel replay, 4 login; any other
// value goes to the main menu). Packets arriving meanwhile are dropped. It also holds a retry of battle clear
// (command 7) that runs only while it is not ready, which it is from the start.
#pragma once
#include <cstdint>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class CCButtonClickCB;
class CCGameLayer;
class CCLoadFrame;
class CCWarnPanel;
class SocketPacket;

class LoadChangeScene : public engine::Layer {
public:
    static constexpr double kChangeDelayMs = 200;
    static constexpr int kBoxLayerPriority = 1;
    static constexpr double kAnswerLimitMs = 30000;
    static constexpr uint16_t kCmdBattleClear = 7;

    // The duel replay scene lives in a higher layer and registers itself at start-up.
    using SceneFn = engine::Scene* (*)();
    static void SetDuelScene(SceneFn fn);

    static engine::Scene* scene();
    // The scene that follows a battle: the transition scene towards the main menu.
    static engine::Scene* SceneAfterBattle();
    static LoadChangeScene* create();
    ~LoadChangeScene() override;
    bool init() override;
    void FixedUpdate(float dt);
    void PackLogic(SocketPacket* packet);
    static void RunRecvLogic(SocketPacket* packet, void* scene);
    void SendBattleClear();
    void RecvBattleClear(SocketPacket* packet);
    void OnButtonEnded(CCButtonClickCB* button);

    bool IsLeft() const { return m_bLeft; }
    CCWarnPanel* GetErrorPanel() const { return m_pErrorPanel; }
    CCWarnPanel* GetNewVersionPanel() const { return m_pNewVersionPanel; }

private:
    engine::Scene* NextScene() const;

    CCGameLayer* m_pBoxLayer = nullptr;
    CCWarnPanel* m_pErrorPanel = nullptr;
    CCWarnPanel* m_pNewVersionPanel = nullptr;
    CCLoadFrame* m_pLoadFrame = nullptr;
    bool m_bReady = false;
    bool m_bLeft = false;
    uint64_t m_ullStartTick = 0;
    bool m_bAwaiting = false;
    uint64_t m_ullSendTick = 0;
};
