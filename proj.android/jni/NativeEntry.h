// The library's native entry points, called by the host exactly as the phone's host calls them.
#pragma once
#include "engine/Jni.h"

extern "C" {
jint JNI_OnLoad(JavaVM* vm, void* reserved);

// The host's resource (read-only) and writable folders, given before the first renderer initialisation.
void Java_com_marrowdune_engine_GameHelper_nativeSetPaths(JNIEnv* env, jobject thiz, jstring resources,
                                                          jstring writable);

// The game server the host names (this host's stand-in for the server list of a test build): it stands in
// for the addresses of every game area. Empty texts name none.
void Java_com_marrowdune_engine_GameHelper_nativeSetGameServer(JNIEnv* env, jobject thiz, jstring host,
                                                               jstring port);
// The host's direct battle: after the user loading the game enters this stage's battle in place of the main
// menu, plays it on auto-play and ends the process at its verdict.
void Java_com_marrowdune_engine_GameHelper_nativeSetBattle(JNIEnv* env, jobject thiz, jstring stage);
// The host's campaign road: once the main menu takes input the game goes through the chapter map and the
// stage list into this stage's battle ("StageSmall" + number), plays it on auto-play, goes through the
// result back to the map menus and ends the process with 0 there.
void Java_com_marrowdune_engine_GameHelper_nativeSetCampaign(JNIEnv* env, jobject thiz, jstring stage);
// Every battle from here on draws from this seed instead of the wall clock, so that a run replays.
void Java_com_marrowdune_engine_GameHelper_nativeSetBattleSeed(JNIEnv* env, jobject thiz, jlong seed);
// From here on the clock of the battles' frame-rate measurement moves only with the frames of
// nativeRenderStep, by their step, so that a fixed-step host's battles measure the frame rate they are
// stepped at and replay exactly (the network and the rest of the game keep the real clock).
void Java_com_marrowdune_engine_GameHelper_nativeUseSteppedClock(JNIEnv* env, jobject thiz);

void Java_com_marrowdune_engine_GameRenderer_nativeInit(JNIEnv* env, jobject thiz, jint width, jint height);
void Java_com_marrowdune_engine_GameRenderer_nativeRender(JNIEnv* env, jobject thiz);
// A frame with a given step in seconds (fixed-step hosts and tests).
void Java_com_marrowdune_engine_GameRenderer_nativeRenderStep(JNIEnv* env, jobject thiz, jfloat seconds);
void Java_com_marrowdune_engine_GameRenderer_nativeTouchesBegin(JNIEnv* env, jobject thiz, jint id, jfloat x,
                                                                jfloat y);
void Java_com_marrowdune_engine_GameRenderer_nativeTouchesMove(JNIEnv* env, jobject thiz, jint id, jfloat x,
                                                               jfloat y);
void Java_com_marrowdune_engine_GameRenderer_nativeTouchesEnd(JNIEnv* env, jobject thiz, jint id, jfloat x,
                                                              jfloat y);
void Java_com_marrowdune_engine_GameRenderer_nativeTouchesCancel(JNIEnv* env, jobject thiz, jint id, jfloat x,
                                                                 jfloat y);
jboolean Java_com_marrowdune_engine_GameRenderer_nativeKeyDown(JNIEnv* env, jobject thiz, jint keyCode);
void Java_com_marrowdune_engine_GameRenderer_nativeOnPause(JNIEnv* env, jobject thiz);
void Java_com_marrowdune_engine_GameRenderer_nativeOnResume(JNIEnv* env, jobject thiz);
// Text typed on the platform keyboard, and its delete key, for the receiver of the input method.
void Java_com_marrowdune_engine_GameRenderer_nativeInsertText(JNIEnv* env, jobject thiz, jstring text);
void Java_com_marrowdune_engine_GameRenderer_nativeDeleteBackward(JNIEnv* env, jobject thiz);
}

// Android key codes the game reacts to.
constexpr jint kKeyCodeBack = 4;
constexpr jint kKeyCodeMenu = 82;
