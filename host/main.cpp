// game-host: plays the phone's host application. It loads the library, initialises the renderer with a
// surface size, renders frames, forwards touches and keys, and can pause, resume and lose the GL context.
#include <sys/stat.h>
#include <time.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "JavaHost.h"
#include "proj.android/jni/NativeEntry.h"

namespace {

const char kBuiltMark[] = "Table/dataConfig.zpk";

struct Tap {
    float x, y;
};

// A value of -1 means the option was not given. Frames count from 0, so an event frame left at -1
// matches no frame and the event does not happen.
struct Options {
    std::string resources = GAME_DEFAULT_RESOURCES;
    std::string writable;
    int width = 640, height = 1136;
    long frames = -1;
    double seconds = -1;
    bool fixedStep = false;
    std::string uid;
    std::string serverHost, serverPort;
    std::string battle;
    std::string campaign;
    long seed = -1;  // none: battles seed from the wall clock
    long loseContextAt = -1, pauseAt = -1, resumeAt = -1, backAt = -1;
    // Keyed by frame, so a second --tap for the same frame replaces the first.
    std::map<long, Tap> taps;
};

constexpr int kUsageExit = 64;  // a command line that cannot be used
constexpr int kFolderExit = 1;  // a resource or writable folder that cannot be used
// Small enough that a tap's release frame, one more than its press, still fits a 32-bit long.
constexpr long kMaxFrame = 1000000000L;
constexpr int kMaxSide = 16384;

// The two arguments at the end fill the %s of --resources and the %d of --size, in the order they
// stand in the text.
void Usage() {
    std::printf(
        "usage: game-host [options]\n"
        "  --resources DIR       the built resource folder (default: %s)\n"
        "  --writable DIR        the folder the game writes its files to, created when missing\n"
        "                        (default: $XDG_DATA_HOME/game-host, else ~/.local/share/game-host)\n"
        "  --size WxH            surface size in pixels, each side 1..%d (default: 640x1136)\n"
        "  --frames N            run N frames and end (a whole number, 0 or more)\n"
        "  --seconds S           run for S seconds and end (default: 3; a number, 0 or more);\n"
        "                        not together with --frames\n"
        "  --fixed-step          every frame advances 1/60 s, however long it takes, and so does the clock\n"
        "                        of the battles' frame rate; --seconds then counts the game's own time, and\n"
        "                        a battle with --seed replays exactly (default: frames follow the wall "
        "clock\n"
        "                        at 60 a second)\n"
        "  --uid ID              the platform account the host's login gives the game (default: none: every\n"
        "                        login fails and the game tries again, then shows its error box)\n"
        "  --server HOST:PORT    the game server to connect to in place of the game areas' addresses,\n"
        "                        for example the local server (default: the addresses of the game-area "
        "table)\n"
        "  --battle STAGE        after the login and user loading, play this stage's battle on auto-play\n"
        "                        in place of the main menu and end with 0 at its verdict (with --server,\n"
        "                        --uid and the login tap; scripts/run-road gives all three)\n"
        "  --campaign STAGE      after the login, go through the main menu, the chapter map and the stage\n"
        "                        list into this stage's battle (for example StageSmall2), play it on\n"
        "                        auto-play, go through the result back to the stage list and end with 0\n"
        "                        there, or with 1 when a step fails (with --server, --uid and the login "
        "tap)\n"
        "  --seed N              seed every battle's random source with N (a whole number, 0 or more), so\n"
        "                        that a run replays (default: the wall clock, so two runs differ)\n"
        "  --lose-context-at F   at frame F, lose the GL context and create it again (default: never)\n"
        "  --pause-at F          at frame F, send the game to the background (default: never)\n"
        "  --resume-at F         at frame F, bring it back to the foreground (default: never)\n"
        "  --tap F:X,Y           at frame F, touch the point X,Y (pixels) and let go a frame later;\n"
        "                        may be given more than once\n"
        "  --back-at F           at frame F, press the back key (default: never)\n"
        "  --trace               write the debug trace (frame bytes, digests, table loads); the same as\n"
        "                        GAME_TRACE=1 in the environment (default: off)\n"
        "  --help                show this text and end\n"
        "Frame numbers F count from 0.\n",
        GAME_DEFAULT_RESOURCES, kMaxSide);
}

// One line on standard error, naming the option, the value and what it should be.
bool Refuse(const std::string& option, const char* value, const char* expected) {
    // The result is false in every case, so that Parse can report and fail in one return
    // statement.
    std::fprintf(stderr, "game-host: %s \"%s\" is not %s (see --help)\n", option.c_str(), value, expected);
    return false;
}

// Reads a decimal number that must fill the whole text and lie in min..max: "12" gives 12, while
// "12x" stops at the x and is refused. out keeps its old value on failure, which leaves the
// defaults in Options alone.
bool ParseWhole(const char* text, long min, long max, long& out) {
    // strtol reads an empty text as 0 with nothing left over, which would pass the checks below as
    // a real 0.
    if (!*text) return false;
    // strtol reports overflow through errno but does not clear it on success, so an old error
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end || v < min || v > max) return false;
    out = v;
    return true;
}

// Works like ParseWhole for numbers with a fraction, and also reads the coordinates of a tap.
// strtod accepts "inf" and "nan", which the isfinite test turns away; an endless --seconds would
// otherwise get through.
bool ParseSeconds(const char* text, double& out) {
    if (!*text) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (errno != 0 || *end || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

// Splits at the first x, so "640x1136" gives 640 and 1136, and in "640x1136x2" the second part
// "1136x2" is refused. Both sides are parsed before either is stored, so a bad size changes
// neither.
bool ParseSize(const char* text, int& width, int& height) {
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    long w, h;
    if (!ParseWhole(std::string(text, x).c_str(), 1, kMaxSide, w) || !ParseWhole(x + 1, 1, kMaxSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Reads "30:320,568.5" as frame 30 and the point 320, 568.5. The comma is searched for only after
// the colon. frame is already written when the point turns out bad, so a caller must not use it
// after a false. The point is not compared with the surface size.
bool ParseTap(const char* text, long& frame, Tap& tap) {
    const char* colon = std::strchr(text, ':');
    const char* comma = colon ? std::strchr(colon, ',') : nullptr;
    if (!colon || !comma || !ParseWhole(std::string(text, colon).c_str(), 0, kMaxFrame, frame)) return false;
    double x, y;
    if (!ParseSeconds(std::string(colon + 1, comma).c_str(), x) || !ParseSeconds(comma + 1, y)) return false;
    tap.x = static_cast<float>(x);
    tap.y = static_cast<float>(y);
    return true;
}

// Splits at the last colon, so a host may hold colons itself: "::1:9000" gives host "::1" and port
// "9000". An empty host is refused. The number n serves only the range check; the port stays text
// because the native call takes strings.
bool ParseServer(const char* text, std::string& host, std::string& port) {
    const char* colon = std::strrchr(text, ':');
    long n;
    if (!colon || colon == text || !ParseWhole(colon + 1, 1, 65535, n)) return false;
    host.assign(text, colon);
    port = colon + 1;
    return true;
}

// Creates each leading part of the path in turn, as mkdir makes one level only: "/a/b/" tries
// "/a", "/a/b" and "/a/b/". Starting at 1 skips the root slash. A part that exists is accepted,
// even when it is a plain file, so CheckWritable asks IsFolder afterwards.
bool MakeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME the result is
// "/tmp/.local/share/game-host/".
std::string DefaultWritable() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base = data && *data ? data : "";
    if (base.empty()) {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.local/share";
    }
    return base + "/game-host/";
}

// Fills o from the command line, or prints one line on standard error and returns false, which
// main turns into kUsageExit. An option given twice keeps its last value, except that taps add up.
// Rules between options and the defaults that depend on them come after the loop, when all options
// are known, so the order on the command line does not matter.
bool Parse(int argc, char** argv, Options& o) {
    bool haveFrames = false, haveSeconds = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            Usage();
            std::exit(0);
        }
        if (a == "--fixed-step") {
            o.fixedStep = true;
            continue;
        }
        if (a == "--trace") {
            setenv("GAME_TRACE", "1", 1);  // the library reads it when it first traces
            continue;
        }
        // A name added here also needs its own branch below: the last else takes whatever is left
        // as a frame number and ends at loseContextAt.
        static const char* const kValued[] = {
            "--resources", "--writable", "--size",     "--frames",    "--seconds",         "--uid",
            "--tap",       "--back-at",  "--pause-at", "--resume-at", "--lose-context-at", "--server",
            "--battle",    "--campaign", "--seed"};
        bool known = false;
        for (const char* k : kValued) known = known || a == k;
        // Tested before the value is looked for, so an unknown option at the end is called unknown
        // and not short of a value.
        if (!known) {
            std::fprintf(stderr, "game-host: unknown option %s (see --help)\n", a.c_str());
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "game-host: %s needs a value (see --help)\n", a.c_str());
            return false;
        }
        // The next argument is taken as it stands, even when it looks like an option: "--uid
        // --trace" sets the uid to "--trace" and turns no trace on.
        const char* v = argv[++i];
        if (a == "--resources") {
            o.resources = v;
        } else if (a == "--writable") {
            o.writable = v;
        } else if (a == "--size") {
            // The message repeats the value of kMaxSide as plain text, so the two must change
            // together.
            if (!ParseSize(v, o.width, o.height))
                return Refuse(a, v, "a size WxH in pixels, each side 1..16384");
        } else if (a == "--frames") {
            if (!ParseWhole(v, 0, kMaxFrame, o.frames))
                return Refuse(a, v, "a whole number of frames, 0 or more");
            haveFrames = true;
        } else if (a == "--seconds") {
            if (!ParseSeconds(v, o.seconds)) return Refuse(a, v, "a number of seconds, 0 or more");
            haveSeconds = true;
        } else if (a == "--uid") {
            o.uid = v;
        } else if (a == "--battle") {
            o.battle = v;
        } else if (a == "--campaign") {
            o.campaign = v;
        } else if (a == "--seed") {
            // The lower bound 0 keeps -1 free to mean no seed.
            if (!ParseWhole(v, 0, LONG_MAX, o.seed)) return Refuse(a, v, "a whole number, 0 or more");
        } else if (a == "--server") {
            if (!ParseServer(v, o.serverHost, o.serverPort))
                return Refuse(a, v, "a server HOST:PORT with a port 1..65535");
        } else if (a == "--tap") {
            long f;
            Tap t;
            if (!ParseTap(v, f, t)) return Refuse(a, v, "a frame and a point F:X,Y");
            o.taps[f] = t;
        } else {
            long f;
            if (!ParseWhole(v, 0, kMaxFrame, f)) return Refuse(a, v, "a frame number, 0 or more");
            long& at = a == "--back-at"     ? o.backAt
                       : a == "--pause-at"  ? o.pauseAt
                       : a == "--resume-at" ? o.resumeAt
                                            : o.loseContextAt;
            at = f;
        }
    }
    if (haveFrames && haveSeconds) {
        std::fprintf(stderr, "game-host: --frames and --seconds cannot be given together (see --help)\n");
        return false;
    }
    // The battle roads begin after a login, which needs the account and the server.
    for (const std::string* road : {&o.battle, &o.campaign}) {
        // A road passes when it was not asked for, or when both the server and the uid are there.
        if (road->empty() || (!o.serverHost.empty() && !o.uid.empty())) continue;
        std::fprintf(stderr, "game-host: %s needs --server and --uid: it begins after a login (see --help)\n",
                     road == &o.battle ? "--battle" : "--campaign");
        return false;
    }
    // An empty --writable also gets the default. This must come before the next line, since back()
    // needs a string that is not empty.
    if (o.writable.empty()) o.writable = DefaultWritable();
    // CheckWritable appends its probe name straight to the folder, so the slash has to be there.
    if (o.writable.back() != '/') o.writable += '/';
    // stat fails on an empty path, so an empty folder name is read as the current one.
    if (o.resources.empty()) o.resources = ".";
    // With one limit given, the other stays at -1 and the frame loop ignores it; with none, this
    // keeps the run from going on for ever.
    if (!haveFrames && !haveSeconds) o.seconds = 3;
    return true;
}

// stat follows links, so a link to a folder counts as one. A path that cannot be looked up gives
// false.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The resource folder must be one the data kit built: the data tables come as packs under Table/.
bool CheckResources(const std::string& dir) {
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) {
        std::fprintf(stderr, "game-host: the resource folder %s does not exist\n", dir.c_str());
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "game-host: the resource folder %s is not a folder\n", dir.c_str());
        return false;
    }
    if (stat((dir + "/" + kBuiltMark).c_str(), &st) != 0) {
        std::fprintf(stderr,
                     "game-host: %s is not a built resource folder (it has no %s; the build makes one from "
                     "data/sample, for example %s)\n",
                     dir.c_str(), kBuiltMark, GAME_DEFAULT_RESOURCES);
        return false;
    }
    return true;
}

// The writable folder is created when missing, then proven writable by writing a file into it.
bool CheckWritable(const std::string& dir) {
    if (!MakeDirs(dir)) {
        std::fprintf(stderr, "game-host: cannot create the writable folder %s: %s\n", dir.c_str(),
                     std::strerror(errno));
        return false;
    }
    if (!IsFolder(dir)) {
        std::fprintf(stderr, "game-host: the writable folder %s is not a folder\n", dir.c_str());
        return false;
    }
    std::string probe = dir + ".write-test-XXXXXX";
    // mkstemp writes the chosen name over the six X in place, hence the non-const buffer, and
    // creates a new file, so nothing already in the folder is overwritten.
    const int fd = mkstemp(&probe[0]);
    if (fd < 0) {
        std::fprintf(stderr, "game-host: cannot write to the writable folder %s: %s\n", dir.c_str(),
                     std::strerror(errno));
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

// Seconds from a clock that setting the wall time does not move, so only differences between two
// calls mean anything.
double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

}  // namespace

// Checks the command line and folders before any native call, then hands over the paths and
// settings, starts the renderer and runs the frame loop until --frames or --seconds is reached.
int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return kUsageExit;
    if (!CheckResources(o.resources) || !CheckWritable(o.writable)) return kFolderExit;
    // Line buffering lets each line out as it is printed even when stdout is a pipe or file.
    // setvbuf has to come before the first output on the stream.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("[host] resources %s, writable %s, surface %dx%d\n", o.resources.c_str(), o.writable.c_str(),
                o.width, o.height);

    // The VM inside keeps a pointer to this object, so it must live as long as the library may
    // call Java; here that is until main returns.
    JavaHost java(o.uid);
    JNIEnv env;
    // There is no real Java VM to call this on loading the library, so the host does it, ahead of
    // the other native calls.
    JNI_OnLoad(java.vm(), nullptr);
    Java_com_marrowdune_engine_GameHelper_nativeSetPaths(&env, nullptr, env.NewStringUTF(o.resources.c_str()),
                                                         env.NewStringUTF(o.writable.c_str()));
    if (!o.serverHost.empty()) {
        std::printf("[host] game server %s:%s\n", o.serverHost.c_str(), o.serverPort.c_str());
        Java_com_marrowdune_engine_GameHelper_nativeSetGameServer(
            &env, nullptr, env.NewStringUTF(o.serverHost.c_str()), env.NewStringUTF(o.serverPort.c_str()));
    }
    if (!o.battle.empty()) {
        std::printf("[host] battle %s\n", o.battle.c_str());
        Java_com_marrowdune_engine_GameHelper_nativeSetBattle(&env, nullptr,
                                                              env.NewStringUTF(o.battle.c_str()));
    }
    if (!o.campaign.empty()) {
        std::printf("[host] campaign road to %s\n", o.campaign.c_str());
        Java_com_marrowdune_engine_GameHelper_nativeSetCampaign(&env, nullptr,
                                                                env.NewStringUTF(o.campaign.c_str()));
    }
    if (o.fixedStep) Java_com_marrowdune_engine_GameHelper_nativeUseSteppedClock(&env, nullptr);
    if (o.seed >= 0) {
        std::printf("[host] battles seeded with %ld\n", o.seed);
        Java_com_marrowdune_engine_GameHelper_nativeSetBattleSeed(&env, nullptr, o.seed);
    }
    Java_com_marrowdune_engine_GameRenderer_nativeInit(&env, nullptr, o.width, o.height);

    constexpr double kFrameSeconds = 1.0 / 60;
    const double start = Now();
    bool paused = false;
    long pendingRelease = -1;
    Tap released{};
    // Each pass tests the limits, sends the events of this frame and then renders, so an event
    // reaches the game before the frame it is set for is drawn.
    for (long frame = 0;; ++frame) {
        // Tested before anything is rendered, so --frames 0 ends without drawing a frame.
        if (o.frames >= 0 && frame >= o.frames) break;
        // With --fixed-step the time comes from the frame count, so --seconds 3 ends after about
        // 180 frames however fast they run; otherwise the monotonic clock decides.
        if (o.seconds >= 0 && (o.fixedStep ? frame * kFrameSeconds : Now() - start) >= o.seconds) break;
        // The loss shows only as a second nativeInit with the same size; no call announces it
        // beforehand.
        if (frame == o.loseContextAt) {
            std::printf("[host] frame %ld: GL context lost and recreated\n", frame);
            Java_com_marrowdune_engine_GameRenderer_nativeInit(&env, nullptr, o.width, o.height);
        }
        // Pausing does not stop the loop: frames are still rendered and counted, which is how the
        // resume frame is reached.
        if (frame == o.pauseAt) {
            std::printf("[host] frame %ld: to the background\n", frame);
            Java_com_marrowdune_engine_GameRenderer_nativeOnPause(&env, nullptr);
            paused = true;
        }
        // A resume without an earlier pause is ignored. When both are set for one frame, the pause
        // goes first and the resume follows at once.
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
            // A press at frame 30 is released at frame 31 at the same point, so one render falls
            // between the two.
            pendingRelease = frame + 1;
            released = tap->second;
        }
        if (frame == pendingRelease)
            Java_com_marrowdune_engine_GameRenderer_nativeTouchesEnd(&env, nullptr, 0, released.x,
                                                                     released.y);
        // Fixed steps run without sleeping, as fast as the frames can be made.
        if (o.fixedStep) {
            Java_com_marrowdune_engine_GameRenderer_nativeRenderStep(&env, nullptr,
                                                                     static_cast<float>(kFrameSeconds));
        } else {
            const double frameStart = Now();
            Java_com_marrowdune_engine_GameRenderer_nativeRender(&env, nullptr);
            // A render of 5 ms is followed by a sleep of about 11.7 ms; one of 20 ms leaves a
            // negative rest and no sleep, and later frames do not make up the lost time.
            const double left = kFrameSeconds - (Now() - frameStart);
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    std::printf("[host] done\n");
    return 0;
}
