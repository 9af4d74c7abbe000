// game-host: plays the phone's host application. It loads the library, initialises the renderer with a
// surface size, renders frames, forwards touches and keys, and can pause, resume and lose the GL context.
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "JavaHost.h"
#include "proj.android/jni/NativeEntry.h"

namespace {

struct Tap {
    float x, y;
};

struct Options {
    std::string resources = GAME_DEFAULT_RESOURCES;
    std::string writable;
    int width = 640, height = 1136;
    long frames = -1;
    double seconds = -1;
    bool fixedStep = false;
    std::string uid;
    long loseContextAt = -1, pauseAt = -1, resumeAt = -1, backAt = -1;
    std::map<long, Tap> taps;
};

void Usage() {
    std::fprintf(
        stderr,
        "usage: game-host [--resources DIR] [--writable DIR] [--size WxH] [--frames N | --seconds S]\n"
        "                 [--fixed-step] [--uid ID] [--lose-context-at F] [--pause-at F --resume-at F]\n"
        "                 [--tap F:X,Y] [--back-at F]\n");
}

bool MakeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

std::string DefaultWritable() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base = data && *data ? data : "";
    if (base.empty()) {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.local/share";
    }
    return base + "/game-host/";
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--help") {
            Usage();
            std::exit(0);
        } else if (!next(v)) {
            return false;
        } else if (a == "--resources") {
            o.resources = v;
        } else if (a == "--writable") {
            o.writable = v;
        } else if (a == "--size") {
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0)
                return false;
        } else if (a == "--frames") {
            o.frames = std::atol(v);
        } else if (a == "--seconds") {
            o.seconds = std::atof(v);
        } else if (a == "--uid") {
            o.uid = v;
        } else if (a == "--lose-context-at") {
            o.loseContextAt = std::atol(v);
        } else if (a == "--pause-at") {
            o.pauseAt = std::atol(v);
        } else if (a == "--resume-at") {
            o.resumeAt = std::atol(v);
        } else if (a == "--back-at") {
            o.backAt = std::atol(v);
        } else if (a == "--tap") {
            long f;
            Tap t;
            if (std::sscanf(v, "%ld:%f,%f", &f, &t.x, &t.y) != 3) return false;
            o.taps[f] = t;
        } else {
            return false;
        }
    }
    if (o.writable.empty()) o.writable = DefaultWritable();
    if (o.writable.back() != '/') o.writable += '/';
    if (o.frames < 0 && o.seconds < 0) o.seconds = 3;
    return true;
}

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        Usage();
        return 64;
    }
    if (!MakeDirs(o.writable)) {
        std::fprintf(stderr, "[host] cannot create the writable folder %s\n", o.writable.c_str());
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("[host] resources %s, writable %s, surface %dx%d\n", o.resources.c_str(), o.writable.c_str(),
                o.width, o.height);

    JavaHost java(o.uid);
    JNIEnv env;
    JNI_OnLoad(java.vm(), nullptr);
    Java_com_marrowdune_engine_GameHelper_nativeSetPaths(&env, nullptr, env.NewStringUTF(o.resources.c_str()),
                                                         env.NewStringUTF(o.writable.c_str()));
    Java_com_marrowdune_engine_GameRenderer_nativeInit(&env, nullptr, o.width, o.height);

    constexpr double kFrameSeconds = 1.0 / 60;
    const double start = Now();
    bool paused = false;
    long pendingRelease = -1;
    Tap released{};
    for (long frame = 0;; ++frame) {
        if (o.frames >= 0 && frame >= o.frames) break;
        if (o.seconds >= 0 && (o.fixedStep ? frame * kFrameSeconds : Now() - start) >= o.seconds) break;
        if (frame == o.loseContextAt) {
            std::printf("[host] frame %ld: GL context lost and recreated\n", frame);
            Java_com_marrowdune_engine_GameRenderer_nativeInit(&env, nullptr, o.width, o.height);
        }
        if (frame == o.pauseAt) {
            std::printf("[host] frame %ld: to the background\n", frame);
            Java_com_marrowdune_engine_GameRenderer_nativeOnPause(&env, nullptr);
            paused = true;
        }
        if (frame == o.resumeAt && paused) {
            std::printf("[host] frame %ld: to the foreground\n", frame);
            Java_com_marrowdune_engine_GameRenderer_nativeOnResume(&env, nullptr);
            paused = false;
        }
        if (frame == o.backAt)
            Java_com_marrowdune_engine_GameRenderer_nativeKeyDown(&env, nullptr, kKeyCodeBack);
        auto tap = o.taps.find(frame);
        if (tap != o.taps.end()) {
            Java_com_marrowdune_engine_GameRenderer_nativeTouchesBegin(&env, nullptr, 0, tap->second.x,
                                                                       tap->second.y);
            pendingRelease = frame + 1;
            released = tap->second;
        }
        if (frame == pendingRelease)
            Java_com_marrowdune_engine_GameRenderer_nativeTouchesEnd(&env, nullptr, 0, released.x,
                                                                     released.y);
        if (o.fixedStep) {
            Java_com_marrowdune_engine_GameRenderer_nativeRenderStep(&env, nullptr,
                                                                     static_cast<float>(kFrameSeconds));
        } else {
            const double frameStart = Now();
            Java_com_marrowdune_engine_GameRenderer_nativeRender(&env, nullptr);
            const double left = kFrameSeconds - (Now() - frameStart);
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    std::printf("[host] done\n");
    return 0;
}
