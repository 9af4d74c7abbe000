/*
 * Runs game scenes without a window or a real platform. SetUp puts a movable clock, a fake Java
 * host and an exit recorder into the game's seams and clears the global model; TearDown takes them
 * out again. A test starts the server, connects the client if its scene needs that, and starts a
 * scene, then steps frames until a condition holds. Clock, exit list and model are process-wide,
 * so one test at a time can use them.
 */
#include "support/SceneRoad.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/CCFrameEx.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoTimeUtil.h"
#include "model/CCPlatformManager.h"
#include "model/GameInfo.h"
#include "model/PlatformController.h"
#include "scenes/LoginManager.h"
#include "support/SampleTables.h"
#include "ui/CCGameLayer.h"
#include "ui/CCTransform.h"
#include "ui/inputs/CCEditBoxEx.h"
#include "ui/inputs/CCInputEditBox.h"
#include "ui/pictures/CCAnimeEx.h"

namespace testenv {

namespace {
// While the clock runs, a tick is real time plus this offset; while it is held, the tick is
// g_heldMs alone.
std::atomic<int64_t> g_offsetMs{0};
std::atomic<bool> g_held{false};
std::atomic<int64_t> g_heldMs{0};
std::atomic<int64_t> g_skippedMs{0};        // what the skips added, for the wall clock
constexpr int64_t kClockStartMs = 5000000;  // far from 0, so that "0 = none" moments never collide
// Points into the running fixture. Between tests it is null and RecordExit drops the code.
std::vector<int>* g_exitCodes = nullptr;

int64_t RealMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint32_t RoadTick() {
    const int64_t ms = g_held.load() ? g_heldMs.load() : RealMs() + g_offsetMs.load();
    return static_cast<uint32_t>(ms);
}

// The time of day, on by what the skips added.
void RoadWall(int64_t* sec, int64_t* usec) {
    using namespace std::chrono;
    // Skips are in milliseconds and this sum in microseconds, so 200 skipped adds 200,000. Holding
    // the tick clock does not stop the time of day.
    const int64_t us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() +
                       g_skippedMs.load() * 1000;
    *sec = us / 1000000;
    *usec = us % 1000000;
}

// The ids begin at 1 because FindMethod returns 0 for a method it does not know.
enum : JavaMethodId { kLogin = 1, kGetUid = 2 };

JavaMethodId FindMethod(void*, const char* cls, const char* name, const char* sig) {
    if (std::strcmp(cls, PlatformController::kHostClass) != 0) return 0;
    if (!std::strcmp(name, "Login") && !std::strcmp(sig, "()V")) return kLogin;
    if (!std::strcmp(name, "GetUid") && !std::strcmp(sig, "()Ljava/lang/String;")) return kGetUid;
    return 0;
}

// In Account mode GetUid gives "LoginFailed" until Login has been called at least once, then the
// uid. Both calls are counted in every mode, so a test can see how often the game asked.
std::string CallMethod(void* host, JavaMethodId id, const std::vector<std::string>&) {
    auto* h = static_cast<FakePlatformHost*>(host);
    if (id == kLogin) ++h->loginCalls;
    if (id != kGetUid) return std::string();
    ++h->uidCalls;
    switch (h->mode) {
        case FakePlatformHost::Mode::Account:
            return h->loginCalls > 0 ? h->uid : std::string("LoginFailed");
        case FakePlatformHost::Mode::Fails:
            return "LoginFailed";
        case FakePlatformHost::Mode::Silent:
            return std::string();
    }
    return std::string();
}

const JavaHostTable kHostTable = {&FindMethod, &CallMethod};

void RecordExit(int code) {
    if (g_exitCodes) g_exitCodes->push_back(code);
}
}  // namespace

void RoadClock::Install() {
    g_held = false;
    // Makes the first tick 5,000,000 whatever the machine's uptime: with real time at 1,000 the
    // offset becomes 4,999,000.
    g_offsetMs = kClockStartMs - RealMs();
    g_skippedMs = 0;
    clock_seam::SetTick(&RoadTick);
    clock_seam::SetWall(&RoadWall);
}

void RoadClock::Remove() {
    clock_seam::SetTick(nullptr);
    clock_seam::SetWall(nullptr);
    g_held = false;
}

uint64_t RoadClock::Now() {
    return RoadTick();
}

void RoadClock::Skip(double ms) {
    // The wall clock gets the skip whether the tick clock is held or not. The cast drops
    // fractions, so Skip(16.6) adds 16.
    g_skippedMs += static_cast<int64_t>(ms);
    if (g_held) {
        g_heldMs += static_cast<int64_t>(ms);
    } else {
        g_offsetMs += static_cast<int64_t>(ms);
    }
}

void RoadClock::Hold() {
    if (g_held) return;
    // Stored before the flag is set, so a reader that sees the clock held also finds the tick it
    // stopped at.
    g_heldMs = RealMs() + g_offsetMs.load();
    g_held = true;
}

void RoadClock::Release() {
    if (!g_held) return;
    // Held at 5,000,200 with real time now at 1,900, the offset becomes 4,998,300 and the next
    // tick is 5,000,200 again. The offset is set before the flag falls, so no reader gets the old
    // one.
    g_offsetMs = g_heldMs.load() - RealMs();  // on from where it stood, without a jump
    g_held = false;
}

void FakePlatformHost::Install() {
    // The VM carries a pointer to this object, which CallMethod casts back, so Remove has to run
    // before the host is destroyed.
    m_vm = JavaVM{&kHostTable, this};
    engine::JniHelper::setJavaVM(&m_vm);
}

void FakePlatformHost::Remove() {
    engine::JniHelper::setJavaVM(nullptr);
}

// "Sa" becomes "0000000253 61" without the space: eight hex digits of length, then two for each
// byte. Tests can look for this text in Request::body.
std::string WireString(const std::string& text) {
    char head[16];
    std::snprintf(head, sizeof head, "%08zx", text.size());
    std::string hex = head;
    // Taken as unsigned, since a negative char would print more than two digits for bytes from
    // 0x80 up.
    for (unsigned char c : text) {
        char b[3];
        std::snprintf(b, sizeof b, "%02x", c);
        hex += b;
    }
    return hex;
}

void SceneRoadTest::SetUp() {
    EngineTest::SetUp();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    UseWindow(kWinW, kWinH);
    ASSERT_TRUE(LoadSampleTablesOnce());
    CCFrameEx::getInstance()->initLocalRes("asset.json");
    // The search groups are asked for after initLocalRes has read asset.json, the file that this
    // call sets up the resources from.
    engine::FileUtils::getInstance().setSearchPaths(CCFrameEx::getInstance()->getSearchGroups());
    GameInfo& model = GameInfo::s_gameInfo;
    // The static initializer runs once per process, so the word list is read for the first test
    // only.
    static const bool wordsRead = [] {
        GameInfo::s_gameInfo.m_dirtyWord.Init();
        return true;
    }();
    (void)wordsRead;
    model.m_gameConfig.Init();
    RoadClock::Install();
    m_host.Install();
    // The list is connected before the exit seam, so a recorded exit has somewhere to go.
    g_exitCodes = &m_exitCodes;
    exit_seam::SetExit(&RecordExit);
    LoginManager::ResetStatics();
    PlatformController::destory();
    model.m_pPlatformManager->m_strAccount.clear();
    model.m_strAccountNumber.clear();
    model.m_strCharacterName.clear();
    model.m_strInviteKey.clear();
    model.m_strPlatformAccount.clear();
    model.m_sBattleResult = 0;
    model.m_userInfo.m_bLoginFlag = false;
    CCAnimeEx::s_tickCount = static_cast<float>(CCAnimeEx::s_fps);
}

void SceneRoadTest::TearDown() {
    // The scene goes first, while the client, server and host it may use still exist. The callback
    // is then cleared before the client is deleted, and the clock is given back near the end.
    engine::Director::getInstance().reset();
    CCGameLayer::InitSence(nullptr);
    GameInfo::s_gameInfo.GetClient()->SetCallBack(nullptr, nullptr);
    GameInfo::s_gameInfo.DeleteLogicClient();
    m_server.reset();
    LoginManager::ResetStatics();
    PlatformController::destory();
    m_host.Remove();
    exit_seam::SetExit(nullptr);
    g_exitCodes = nullptr;
    RoadClock::Remove();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    EngineTest::TearDown();
}

bool SceneRoadTest::StartServer(const std::vector<std::string>& args) {
    // Requests() reads the lines that this argument makes the server print; without it the list
    // would stay empty.
    std::vector<std::string> all = {"--dump-requests"};
    all.insert(all.end(), args.begin(), args.end());
    m_server = std::make_unique<DevServerProcess>(all);
    if (!m_server->ok()) return false;
    // The server chose its own port, so the game is told the number only after the start has
    // succeeded.
    LoginManager::SetServerOverride("127.0.0.1", std::to_string(m_server->port()));
    return true;
}

bool SceneRoadTest::ConnectClient() {
    if (!m_server) return false;
    CCLogicClient* client = GameInfo::s_gameInfo.GetClient();
    if (!client->Connect("127.0.0.1", m_server->port())) return false;
    // Waits by the real clock, so a held or skipped road clock neither stretches nor cuts the
    // limit.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!client->IsConnected()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void SceneRoadTest::Start(engine::Scene* scene) {
    engine::Director& director = engine::Director::getInstance();
    if (engine::Scene* old = director.getRunningScene()) {
        // The old scene acts no more: its own leave cannot take the place of this one.
        old->pauseSchedulerAndActions();
        for (engine::Node* child : old->getChildren()) child->pauseSchedulerAndActions();
        director.replaceScene(scene);
        Frame();  // the old scene's last frame; the new one runs from the next
    } else {
        director.runWithScene(scene);
    }
    Frame();
}

void SceneRoadTest::Frame() {
    StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool SceneRoadTest::FrameUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Tested before the first frame, so a condition that already holds costs no frame. The limit
    // is in real seconds, not road time.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Frame();
    }
    return true;
}

std::string SceneRoadTest::SceneName() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? scene->getName() : std::string();
}

std::vector<engine::Node*> SceneRoadTest::SceneChildren() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return {};
    return std::vector<engine::Node*>(scene->getChildren().begin(), scene->getChildren().end());
}

void SceneRoadTest::Tap(const CCTransform* widget) {
    ASSERT_NE(widget, nullptr);
    const float x = widget->GetRenderPositionX() + widget->GetOffsetPointX();
    const float y = widget->GetRenderPositionY() + widget->GetOffsetPointY();
    // The y axis is turned over for the director: a widget at y 100 in the 1136-high window is
    // touched at 1036. Both events use the same point, so the release lands where the press did.
    engine::Director::getInstance().handleTouch(0, 0, x, kWinH - y);
    engine::Director::getInstance().handleTouch(2, 0, x, kWinH - y);
}

void SceneRoadTest::Type(CCInputEditBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetEditBox(), nullptr);
    // setText empties the box directly, while the new text goes through insertText, the way of
    // typed input.
    box->GetEditBox()->setText("");
    box->GetEditBox()->insertText(text);
}

std::vector<SceneRoadTest::Request> SceneRoadTest::Requests() const {
    std::vector<Request> out;
    if (!m_server) return out;
    std::istringstream log(m_server->log());
    std::string line;
    const std::string marker = ": request ";
    while (std::getline(log, line)) {
        // A line ending in ": request 1 body 0a" gives command 1 and body "0a". stoi stops at the
        // space after the number, and 6 is the length of " body ". Lines without both marks are
        // other server output and are skipped.
        const size_t at = line.find(marker);
        const size_t body = line.rfind(" body ");
        if (at == std::string::npos || body == std::string::npos) continue;
        Request r;
        r.command = static_cast<uint16_t>(std::stoi(line.substr(at + marker.size())));
        r.body = line.substr(body + 6);
        out.push_back(r);
    }
    return out;
}

}  // namespace testenv
