// The user-loading scene: sends the login request (command 1), fills the player record from its answer and,
// 200 ms later, opens the main-menu scene, a battle or the tip scene before the first tutorial battle.
#pragma once
#include <cstdint>

#include "engine/Layer.h"

class CCButtonClickCB;
class CCConnectFrame;
class CCGameLayer;
class CCLoadFrame;
class CCWarnPanel;
class SocketPacket;

class LoadUserInfoScene : public engine::Layer {
public:
    static constexpr uint16_t kCmdLogin = 1;
    static constexpr uint16_t kCmdNewVersion = 27;
    static constexpr int kBoxLayerPriority = 1;
    // Reaching this limit ends the wait for the answer.
    static constexpr double kAnswerLimitMs = 30000;
    // Has to be exceeded, and counts from the loaded record, not from the sending.
    static constexpr double kLeaveDelayMs = 200;

    static engine::Scene* scene();
    static LoadUserInfoScene* create();
    ~LoadUserInfoScene() override;
    bool init() override;
    // The layer paints nothing itself; its panels and frames are made on m_pBoxLayer.
    void draw(engine::Renderer&, const engine::AffineTransform&) override {}

    void SendLogin();
    void RecvLogin(SocketPacket* packet);
    void PackLogic(SocketPacket* packet);
    static void RunRecvLogic(SocketPacket* packet, void* scene);
    void FixedUpdate(float dt);
    void OnButtonEnded(CCButtonClickCB* button);

    CCWarnPanel* GetErrorPanel() const { return m_pErrorPanel; }
    CCWarnPanel* GetNewVersionPanel() const { return m_pNewVersionPanel; }
    CCConnectFrame* GetConnectFrame() const { return m_pConnectFrame; }
    CCLoadFrame* GetLoadFrame() const { return m_pLoadFrame; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsAwaiting() const { return m_bAwaiting; }
    bool IsLeft() const { return m_bLeft; }

private:
    engine::Scene* NextScene() const;

    // Retained by init and released by the destructor after the panels and frames, which are owned
    // here and deleted there.
    CCGameLayer* m_pBoxLayer = nullptr;
    CCWarnPanel* m_pErrorPanel = nullptr;
    CCConnectFrame* m_pConnectFrame = nullptr;
    CCWarnPanel* m_pNewVersionPanel = nullptr;
    CCLoadFrame* m_pLoadFrame = nullptr;
    // Set once the whole record was read; from then on the tick looks at no more packets.
    bool m_bLoaded = false;
    // True from a successful send until a packet arrives or the time limit is reached.
    bool m_bAwaiting = false;
    bool m_bLeft = false;
    uint64_t m_ullLoadTick = 0;
    uint64_t m_ullSendTick = 0;
};
