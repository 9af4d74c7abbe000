/*
 * Puts the engine's shared objects and the replaceable clock, random and exit hooks into a known
 * state around each test, and gives tests temporary folders, stepped frames and a log recorder.
 * EngineTest owns its writable folder as a member, so the folder exists before SetUp hands its
 * path to the file layer and goes after TearDown. OwnRootTest runs the same SetUp and then
 * replaces the resource roots. The recorder keeps its lines in one list for the whole process, so
 * only one capture should be alive at a time.
 */
#include "support/TestEnv.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLState.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoMath.h"
#include "foundation/QvoTimeUtil.h"

namespace testenv {

namespace {
// Every test binary that uses these helpers reports a new connection as soon as its threads are started:
// the game's pause before the report would only add a second to each test that connects.
const bool g_quickConnects = (clock_seam::SetSettle(kTestSettleMs), true);
}  // namespace

TempDir::TempDir() {
    char tmpl[] = "/tmp/gametest.XXXXXX";
    const char* dir = mkdtemp(tmpl);
    m_path = std::string(dir ? dir : "/tmp") + "/";
}

TempDir::~TempDir() {
    RemoveTree(m_path);
}

// lstat looks at a link itself, so a link to a folder is unlinked and its target stays. Children
// go first because rmdir removes only an empty folder. A path that does not exist is passed over.
void RemoveTree(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name == "." || name == "..") continue;
                RemoveTree(path + (path.back() == '/' ? "" : "/") + name);
            }
            closedir(d);
        }
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

bool WriteFile(const std::string& path, const std::string& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first, so the file is closed even after a short write, and a failure to flush
    // the last bytes also gives false.
    return std::fclose(f) == 0 && ok;
}

time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm t {};
    // struct tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // -1 lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return mktime(&t);
}

void UseWindow(float width, float height) {
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(width, height);
    engine::Director::getInstance().setOpenGLView(view);
}

void StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance().mainLoop(dt);
}

namespace {
std::mutex g_captureMutex;
std::vector<std::string> g_lines;
}  // namespace

LogCapture::LogCapture() {
    g_lines.clear();
    engine::ResetMissingReports();
    engine::SetDebugTrace(true);
    engine::SetLogSink([](const std::string& line) {
        // The lock lets lines arrive from several threads without breaking the vector.
        std::lock_guard<std::mutex> lock(g_captureMutex);
        g_lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    engine::SetDebugTrace(false);
    engine::SetLogSink(nullptr);
}

const std::vector<std::string>& LogCapture::lines() const {
    return g_lines;
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(g_captureMutex);
    for (const auto& l : g_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string Scrambled(std::string text) {
    QvoFileUtil::Encryption(text);
    return text;
}

void EngineTest::SetUp() {
    engine::Director::getInstance().reset();
    engine::GLView::sharedOpenGLView()->reset();
    engine::NotificationCenter::getInstance().reset();
    engine::AudioEngine::getInstance().reset();
    engine::gl::ResetCounters();
    engine::platform_seam::SetTargetPlatform(-1);
    clock_seam::SetTick(nullptr);
    clock_seam::SetWall(nullptr);
    clock_seam::SetSettle(kTestSettleMs);
    random_seam::SetDraw(nullptr);
    exit_seam::SetExit(nullptr);
    auto& files = engine::FileUtils::getInstance();
    files.reset();
    files.setResourceRoots({GAME_TEST_RESOURCES});
    files.setWritablePath(m_writable.path());
}

void EngineTest::TearDown() {
    engine::Director::getInstance().reset();
    engine::FileUtils::getInstance().reset();
    // A replacement may read a variable of the test body, which is gone by now, so none may stay
    // installed.
    clock_seam::SetTick(nullptr);
    clock_seam::SetWall(nullptr);
    clock_seam::SetSettle(kTestSettleMs);
    random_seam::SetDraw(nullptr);
    exit_seam::SetExit(nullptr);
}

void OwnRootTest::SetUp() {
    // The base goes first: it sets the sample data as root, which the next line replaces.
    EngineTest::SetUp();
    engine::FileUtils::getInstance().setResourceRoots({m_root.path()});
}

void OwnRootTest::Write(const std::string& name, const std::string& data) {
    ASSERT_TRUE(WriteFile(m_root.path() + name, data));
}

}  // namespace testenv
