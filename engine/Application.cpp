/*
 * Keeps a process-wide pointer to the most recently constructed application, turns its launch hook
 * into an exit code, forwards the frame interval to the director and reports Android as the
 * platform unless a non-negative override is set.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace engine {

namespace {
Application* g_app = nullptr;
int g_platformOverride = -1;
}  // namespace

Application::Application() {
    g_app = this;
}

Application::~Application() {
    // A newer instance may have taken the pointer over, so only the current holder clears it.
    if (g_app == this) g_app = nullptr;
}

Application* Application::sharedApplication() {
    return g_app;
}

int Application::run() {
    return applicationDidFinishLaunching() ? 0 : 1;
}

void Application::setAnimationInterval(double seconds) {
    Director::getInstance().setAnimationInterval(seconds);
}

TargetPlatform Application::getTargetPlatform() const {
    return g_platformOverride >= 0 ? static_cast<TargetPlatform>(g_platformOverride) : kTargetAndroid;
}

void platform_seam::SetTargetPlatform(int value) {
    g_platformOverride = value;
}

}  // namespace engine
