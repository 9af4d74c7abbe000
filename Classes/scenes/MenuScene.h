// The main-menu scene's only layer: it owns the menu manager and runs it once per frame, shows the first
// menu one second after the scene starts, and, once the manager asks to leave, leaves one second after it saw
// the request: to the login scene after a logout, otherwise through the transition scene to the scene the
// manager chose.
#pragma once
#include <cstdint>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class MenuManger;

class MenuScene : public engine::Layer {
public:
    static constexpr double kFirstMenuMs = 1000;  // the first menu shows once this has passed
    static constexpr double kLeaveDelayMs =
        500;  // the leave moment lies this far ahead, and is left this after

    static MenuScene* m_sMenuScene;  // the layer of the last main-menu scene made

    static engine::Scene* scene();
    static MenuScene* create();
    ~MenuScene() override;
    bool init() override;
    void FixedUpdate(float dt);
    void draw(engine::Renderer&, const engine::AffineTransform&) override {}

    MenuManger* GetMenuManger() const { return m_pMenuManger; }
    bool IsFirstMenuPending() const { return m_bFirstMenuPending; }
    bool IsLeaving() const { return m_bLeaving; }

private:
    void Leave();

    MenuManger* m_pMenuManger = nullptr;  // owned
    bool m_bFirstMenuPending = false;
    uint64_t m_ullSceneStart = 0;
    bool m_bLeaving = false;
    uint64_t m_ullLeaveMoment = 0;
};
