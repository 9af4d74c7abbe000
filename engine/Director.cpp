/*
 * Maps screen pixels to design coordinates and drives the game frame by frame. Each frame steps
 * the scheduler unless paused, swaps in a requested scene, draws the running one and drains the
 * autorelease pool. A requested scene waits in m_next, whose reference passes to m_running at the
 * swap. Touches arrive in pixels, are converted by the view and stay tracked by id until they end
 * or are cancelled. With no view set, sizes are zero and touch positions pass through unchanged.
 */
#include "engine/Director.h"

#include <time.h>

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {
Renderer& NullRenderer() {
    static Renderer* r = new Renderer();
    return *r;
}
}  // namespace

GLView* GLView::sharedOpenGLView() {
    static GLView* view = new GLView();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    m_frame = Size(width, height);
    if (m_hasDesign) apply();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A zero side would make apply() divide by zero; a rejected call leaves the previous design in
    // force.
    if (width <= 0 || height <= 0) return;
    m_requestedDesign = Size(width, height);
    m_policy = policy;
    m_hasDesign = true;
    apply();
}

void GLView::apply() {
    // Starts from the requested size because the fixed policies overwrite one side of m_design;
    // otherwise each resize would build on the last result.
    m_design = m_requestedDesign;
    if (m_frame.width <= 0 || m_frame.height <= 0) return;
    m_scaleX = m_frame.width / m_design.width;
    m_scaleY = m_frame.height / m_design.height;
    switch (m_policy) {
        case ResolutionPolicy::NoBorder:
            // The larger scale covers the frame and crops the design: a 1000x500 frame with a
            // 500x500 design gives scales 2 and 1, so 2 is used and only 250 units of the height
            // show.
            m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
            break;
        case ResolutionPolicy::ShowAll:
            m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
            break;
        case ResolutionPolicy::FixedHeight:
            m_scaleX = m_scaleY;
            // A 1920x1080 frame with a design height of 640 has scale 1.6875, so the width is
            // 1137.8, rounded up to 1138 to leave no gap at the edge.
            m_design.width = std::ceil(m_frame.width / m_scaleX);
            break;
        case ResolutionPolicy::FixedWidth:
            m_scaleY = m_scaleX;
            m_design.height = std::ceil(m_frame.height / m_scaleY);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
}

Size GLView::getVisibleSize() const {
    if (!m_hasDesign) return m_frame;
    if (m_policy == ResolutionPolicy::NoBorder)
        return Size(m_frame.width / m_scaleX, m_frame.height / m_scaleY);
    return m_design;
}

Point GLView::getVisibleOrigin() const {
    // Only NoBorder crops the design, so only there does the visible part start away from zero:
    // 500 units of height with 250 showing gives y = 125.
    if (m_hasDesign && m_policy == ResolutionPolicy::NoBorder)
        return Point((m_design.width - m_frame.width / m_scaleX) / 2,
                     (m_design.height - m_frame.height / m_scaleY) / 2);
    return Point();
}

Point GLView::convertToGL(const Point& screen) const {
    if (!m_hasDesign) return Point(screen.x, m_frame.height - screen.y);
    const float viewW = m_design.width * m_scaleX, viewH = m_design.height * m_scaleY;
    // Half the difference between frame and scaled design: positive for the bars of ShowAll,
    // negative where NoBorder crops. In the 1000x500 example offY is -250, so the top pixel row
    // maps to 500 - 250 / 2 = 375, the top of the visible band.
    const float offX = (m_frame.width - viewW) / 2, offY = (m_frame.height - viewH) / 2;
    const float x = (screen.x - offX) / m_scaleX;
    const float y = (screen.y - offY) / m_scaleY;
    return Point(x, m_design.height - y);
}

void GLView::reset() {
    *this = GLView();
}

Director& Director::getInstance() {
    static Director* director = new Director();  // lives for the process; nodes may reach it until the end
    return *director;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_touches(new TouchDispatcher()),
      m_renderer(&NullRenderer()) {
    ActionManager* actions = m_actionManager;
    m_scheduler->scheduleUpdate(actions, Scheduler::kPriorityActionManager, false,
                                [actions](float dt) { actions->update(dt); });
}

void Director::setOpenGLView(GLView* view) {
    m_view = view;
}

Size Director::getWinSize() const {
    if (!m_view) return Size();
    return m_view->hasDesignResolution() ? m_view->getDesignResolutionSize() : m_view->getFrameSize();
}

Size Director::getVisibleSize() const {
    return m_view ? m_view->getVisibleSize() : Size();
}
Point Director::getVisibleOrigin() const {
    return m_view ? m_view->getVisibleOrigin() : Point();
}

void Director::runWithScene(Scene* scene) {
    // Starts the first scene at once, without waiting for a frame; once a scene is running,
    // changes go through replaceScene.
    if (!scene || m_running) return;
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == m_next) return;
    // This reference keeps the scene alive until the swap, even when it is the running scene being
    // restarted. A later request before the swap replaces this one and drops its reference.
    scene->retain();
    if (m_next) m_next->release();
    m_next = scene;
}

void Director::setNextScene() {
    Scene* next = m_next;
    // Cleared before the hooks run, so a replaceScene call made inside them survives as a new
    // request.
    m_next = nullptr;
    if (m_running) {
        m_running->onExit();
        m_running->cleanup();
        m_running->release();
    }
    m_running = next;
    log("-- Director: running scene %s", next->getName().empty() ? "(unnamed)" : next->getName().c_str());
    next->onEnter();
    next->onEnterTransitionDidFinish();
    if (m_sceneListener) m_sceneListener(next);
}

void Director::pause() {
    m_paused = true;
}
void Director::resume() {
    m_paused = false;
    m_lastWall = -1;  // the time spent in the background is not a frame step
}

void Director::handleTouch(int phase, int id, float screenX, float screenY) {
    if (phase < 0 || phase > 3) return;
    const Point location = m_view ? m_view->convertToGL(Point(screenX, screenY)) : Point(screenX, screenY);
    auto it = m_activeTouches.find(id);
    if (phase == 0) {
        if (it != m_activeTouches.end()) return;  // a second down for a touch already down is ignored
        it = m_activeTouches.emplace(id, std::make_unique<Touch>(id, location)).first;
    } else {
        // A move, end or cancel for an id that is not down is dropped.
        if (it == m_activeTouches.end()) return;
        it->second->moveTo(location);
    }
    std::unique_ptr<Touch> ending;
    if (phase >= 2) {
        ending = std::move(it->second);  // kept alive through the dispatch
        // Erased before the dispatch, so the id is already free if a delegate feeds in new input.
        m_activeTouches.erase(it);
    }
    Touch* touch = ending ? ending.get() : m_activeTouches[id].get();
    m_touches->dispatch(static_cast<TouchDispatcher::Phase>(phase), TouchSet{touch});
}

void Director::addKeypadDelegate(Layer* layer) {
    if (std::find(m_keypad.begin(), m_keypad.end(), layer) == m_keypad.end()) m_keypad.push_back(layer);
}

void Director::removeKeypadDelegate(Layer* layer) {
    m_keypad.erase(std::remove(m_keypad.begin(), m_keypad.end(), layer), m_keypad.end());
}

void Director::dispatchBackKey() {
    // Handlers may add or remove layers, so the loop walks a copy. Checking the live list before
    // each call skips a layer removed by an earlier handler, whose pointer may no longer be valid.
    const auto layers = m_keypad;
    for (Layer* l : layers)
        if (std::find(m_keypad.begin(), m_keypad.end(), l) != m_keypad.end()) l->keyBackClicked();
}

void Director::dispatchMenuKey() {
    const auto layers = m_keypad;
    for (Layer* l : layers)
        if (std::find(m_keypad.begin(), m_keypad.end(), l) != m_keypad.end()) l->keyMenuClicked();
}

void Director::mainLoop(float dt) {
    // Limits the step to 0 to 0.25 seconds: a 3 second stall advances the game by 0.25, and a
    // negative step becomes 0.
    dt = std::max(0.0f, std::min(dt, kMaxFrameStep));
    if (!m_paused) m_scheduler->update(dt);
    // Swapping after the scheduler step means the old scene is not released while one of its
    // scheduled callbacks is still running. This happens while paused too.
    if (m_next) setNextScene();
    m_renderer->beginFrame();
    if (m_running) m_running->visit(*m_renderer, AffineTransform::Identity());
    m_renderer->endFrame();
    // Drained last, so objects autoreleased during the update can still be used for drawing.
    AutoreleasePool::instance().drain();
    ++m_frames;
}

void Director::mainLoop() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const double now = ts.tv_sec + ts.tv_nsec * 1e-9;
    // A negative m_lastWall means there is no earlier frame to measure from, so the first step,
    // and the first after resume(), is 0.
    const float dt = m_lastWall < 0 ? 0.0f : static_cast<float>(now - m_lastWall);
    m_lastWall = now;
    mainLoop(dt);
}

void Director::setRenderer(Renderer* renderer) {
    m_renderer = renderer ? renderer : &NullRenderer();
}

void Director::setGLDefaultValues() {
    ++m_glDefaults;
}

void Director::reset() {
    if (m_next) {
        m_next->release();
        m_next = nullptr;
    }
    // Scenes leave while the scheduler, touch dispatcher and view are still in place, because
    // their exit hooks may use them.
    if (m_running) {
        m_running->onExit();
        m_running->cleanup();
        m_running->release();
        m_running = nullptr;
    }
    AutoreleasePool::instance().drain();
    m_actionManager->removeAllActions();
    ActionManager* actions = m_actionManager;
    m_scheduler->unscheduleAll();
    m_scheduler->setTimeScale(1.0f);
    // unscheduleAll also dropped the action manager's entry made in the constructor; without this,
    // actions would no longer advance.
    m_scheduler->scheduleUpdate(actions, Scheduler::kPriorityActionManager, false,
                                [actions](float dt) { actions->update(dt); });
    m_touches->removeAllDelegates();
    m_keypad.clear();
    m_activeTouches.clear();
    m_paused = false;
    m_frames = 0;
    m_glDefaults = 0;
    m_lastWall = -1;
    m_view = nullptr;
    m_sceneListener = nullptr;
    m_renderer = &NullRenderer();
}

}  // namespace engine
