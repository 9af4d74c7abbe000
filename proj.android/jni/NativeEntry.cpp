/*
 * Carries the host's JNI calls over to the engine's singletons and to static settings of the game.
 * The settings calls for paths, server, stages and seed pass a value on, while nativeInit starts
 * the application or, when a view is there already, restores the GL state. Each frame then enters
 * through nativeRender or nativeRenderStep, which both run the director's mainLoop, and touches,
 * keys and typed text go to the director or the input method. The stepped clock is the one state
 * held here: nativeUseSteppedClock starts it, nativeRenderStep moves it and SteppedTick reads it.
 */
#include "NativeEntry.h"

#include "AppDelegate.h"
#include "battle/BattleRandom.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLState.h"
#include "engine/IMEDispatcher.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Texture.h"
#include "foundation/QvoTimeUtil.h"
#include "scenes/HostBattle.h"
#include "scenes/HostRoad.h"
#include "scenes/LoginManager.h"

namespace {
const char kForegroundEvent[] = "event_come_to_foreground";

bool g_steppedClock = false;
// A double keeps the fractions of a step: three frames of 1/60 s add up to 50, where whole
// milliseconds would give 48.
double g_steppedMs = 0;  // the stepped clock's milliseconds
uint32_t SteppedTick() {
    // The way through 64 bits makes the tick wrap at 2^32 ms, about 49.7 days; a direct cast of a
    // larger double to uint32_t would be undefined.
    return static_cast<uint32_t>(static_cast<uint64_t>(g_steppedMs));
}
}  // namespace

extern "C" {

jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

void Java_com_marrowdune_engine_GameHelper_nativeSetPaths(JNIEnv*, jobject, jstring resources,
                                                          jstring writable) {
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoots({engine::JniHelper::jstring2string(resources)});
    files.setWritablePath(engine::JniHelper::jstring2string(writable));
}

void Java_com_marrowdune_engine_GameHelper_nativeSetGameServer(JNIEnv*, jobject, jstring host, jstring port) {
    LoginManager::SetServerOverride(engine::JniHelper::jstring2string(host),
                                    engine::JniHelper::jstring2string(port));
}

void Java_com_marrowdune_engine_GameHelper_nativeSetBattle(JNIEnv*, jobject, jstring stage) {
    HostBattle::SetStage(engine::JniHelper::jstring2string(stage));
}

void Java_com_marrowdune_engine_GameHelper_nativeSetCampaign(JNIEnv*, jobject, jstring stage) {
    HostRoad::SetStage(engine::JniHelper::jstring2string(stage));
}

void Java_com_marrowdune_engine_GameHelper_nativeSetBattleSeed(JNIEnv*, jobject, jlong seed) {
    // The cast keeps the bits, so a negative seed is valid and stays distinct: -1 becomes 2^64 -
    // 1.
    BattleRandom::SetFixedSeed(static_cast<uint64_t>(seed));
}

void Java_com_marrowdune_engine_GameHelper_nativeUseSteppedClock(JNIEnv*, jobject) {
    // A second call must not read the tick again, or it would overwrite the steps added so far.
    if (g_steppedClock) return;
    g_steppedMs = clock_seam::Tick();  // it goes on from the tick clock's reading
    g_steppedClock = true;
    // Installed last, so that the first reading of SteppedTick already finds the starting value.
    clock_seam::SetFrameTick(&SteppedTick);
}

void Java_com_marrowdune_engine_GameRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    engine::Director& director = engine::Director::getInstance();
    // The director's view tells a first start from a new GL context. In the second case width and
    // height are not used.
    if (!director.getOpenGLView()) {
        engine::GLView::sharedOpenGLView()->setFrameSize(static_cast<float>(width),
                                                         static_cast<float>(height));
        // The application object lives until the process ends.
        AppDelegate* app = new AppDelegate();
        app->run();
        return;
    }
    // The GL context was lost and made again: only GL state comes back; start-up does not run again.
    engine::gl::InvalidateStateCache();
    engine::gl::ReloadDefaultShaders();
    engine::gl::InitPrimitives();
    engine::TextureCache::getInstance().reloadAllTextures();
    // Posted after shaders, primitives and textures are loaded again, so that a listener can count
    // on them.
    engine::NotificationCenter::getInstance().postNotification(kForegroundEvent, nullptr);
    director.setGLDefaultValues();
}

void Java_com_marrowdune_engine_GameRenderer_nativeRender(JNIEnv*, jobject) {
    // This frame does not move the stepped clock; a host that uses that clock has to call
    // nativeRenderStep.
    engine::Director::getInstance().mainLoop();
}

void Java_com_marrowdune_engine_GameRenderer_nativeRenderStep(JNIEnv*, jobject, jfloat seconds) {
    // The clock moves before the frame runs, so the frame reads a time that includes its own step:
    // 0.05 s adds 50 ms. A zero or negative step leaves the clock where it is, but the frame still
    // runs.
    if (g_steppedClock && seconds > 0) g_steppedMs += static_cast<double>(seconds) * 1000;
    engine::Director::getInstance().mainLoop(seconds);
}

// The four touch entries differ in the first argument of handleTouch: 0 begin, 1 move, 2 end, 3
// cancel. The id is passed on unchanged, so the calls for one finger can be matched.
void Java_com_marrowdune_engine_GameRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id, jfloat x,
                                                                jfloat y) {
    engine::Director::getInstance().handleTouch(0, id, x, y);
}

void Java_com_marrowdune_engine_GameRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id, jfloat x,
                                                               jfloat y) {
    engine::Director::getInstance().handleTouch(1, id, x, y);
}

void Java_com_marrowdune_engine_GameRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    engine::Director::getInstance().handleTouch(2, id, x, y);
}

void Java_com_marrowdune_engine_GameRenderer_nativeTouchesCancel(JNIEnv*, jobject, jint id, jfloat x,
                                                                 jfloat y) {
    engine::Director::getInstance().handleTouch(3, id, x, y);
}

// Answers 1 for the two keys it dispatches and 0 for another code, so the caller can tell that the
// key was not taken.
jboolean Java_com_marrowdune_engine_GameRenderer_nativeKeyDown(JNIEnv*, jobject, jint keyCode) {
    if (keyCode == kKeyCodeBack) {
        engine::Director::getInstance().dispatchBackKey();
        return 1;
    }
    if (keyCode == kKeyCodeMenu) {
        engine::Director::getInstance().dispatchMenuKey();
        return 1;
    }
    return 0;
}

void Java_com_marrowdune_engine_GameRenderer_nativeOnPause(JNIEnv*, jobject) {
    // The host may pause before nativeInit has made the application; without one there is nothing
    // to tell.
    if (engine::Application* app = engine::Application::sharedApplication())
        app->applicationDidEnterBackground();
}

void Java_com_marrowdune_engine_GameRenderer_nativeOnResume(JNIEnv*, jobject) {
    // The same guard as for the pause. GL objects are not restored here but in nativeInit.
    if (engine::Application* app = engine::Application::sharedApplication())
        app->applicationWillEnterForeground();
}

void Java_com_marrowdune_engine_GameRenderer_nativeInsertText(JNIEnv*, jobject, jstring text) {
    engine::IMEDispatcher::getInstance().insertText(engine::JniHelper::jstring2string(text));
}

void Java_com_marrowdune_engine_GameRenderer_nativeDeleteBackward(JNIEnv*, jobject) {
    engine::IMEDispatcher::getInstance().deleteBackward();
}

}  // extern "C"
