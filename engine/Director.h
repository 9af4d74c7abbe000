// The GL view (frame size and design resolution) and the director: scenes, the frame loop, scheduler,
// actions, touches and keys.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class ActionManager;
class Layer;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy { ExactFit = 0, NoBorder = 1, ShowAll = 2, FixedHeight = 3, FixedWidth = 4 };

class GLView {
public:
    static GLView* sharedOpenGLView();
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frame; }
    // Fixed height: the design height fills the frame and the design width follows the frame's aspect ratio.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    bool hasDesignResolution() const { return m_hasDesign; }
    const Size& getDesignResolutionSize() const { return m_design; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Screen pixels (origin top left) to GL design coordinates (origin bottom left).
    Point convertToGL(const Point& screen) const;
    void reset();

private:
    void apply();
    Size m_frame;
    Size m_requestedDesign;
    Size m_design;
    bool m_hasDesign = false;
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1, m_scaleY = 1;
};

class Director {
public:
    static Director& getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }
    Size getWinSize() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getContentScaleFactor() const { return 1.0f; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);  // takes effect after this frame's scheduler step
    Scene* getRunningScene() const { return m_running; }
    Scene* getNextScene() const { return m_next; }
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touches.get(); }
    // Host input in screen pixels (origin top left); delivered to the touch dispatcher in GL coordinates.
    void handleTouch(int phase, int id, float screenX,
                     float screenY);  // phase: 0 began, 1 moved, 2 ended, 3 cancelled
    void addKeypadDelegate(Layer* layer);
    void removeKeypadDelegate(Layer* layer);
    void dispatchBackKey();
    void dispatchMenuKey();

    // One frame: scheduler (actions first), then a pending scene change, then drawing, then the pool.
    void mainLoop(float dt);
    void mainLoop();  // measures the step with the wall clock
    static constexpr float kMaxFrameStep = 0.25f;
    uint64_t getTotalFrames() const { return m_frames; }

    void setRenderer(Renderer* renderer);  // not owned; null restores the renderer that draws nothing
    void setGLDefaultValues();
    unsigned getGLDefaultValueCount() const { return m_glDefaults; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }

    // Called with the scene's name each time a new scene starts running.
    void setSceneChangeListener(std::function<void(Scene*)> fn) { m_sceneListener = std::move(fn); }

    // Ends every scene, clears schedules, actions and delegates, drains the pool (tests and shutdown).
    void reset();

private:
    Director();
    void setNextScene();

    GLView* m_view = nullptr;
    Scene* m_running = nullptr;
    Scene* m_next = nullptr;
    bool m_paused = false;
    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touches;
    std::vector<Layer*> m_keypad;
    std::map<int, std::unique_ptr<class Touch>> m_activeTouches;
    Renderer* m_renderer;
    uint64_t m_frames = 0;
    unsigned m_glDefaults = 0;
    double m_interval = 1.0 / 60;
    double m_lastWall = -1;
    std::function<void(Scene*)> m_sceneListener;
};

}  // namespace engine
