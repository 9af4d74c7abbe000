// The scene road headless: the sample data as the game starts with it, a tick clock the test can move
// ahead or hold (the time of day moves by the same skips), a host whose platform login the test chooses, the
// local server for the game connection (named as the host names it), frames through the director and touches
// through the game layers.
//
//     class MyRoadTest : public testenv::SceneRoadTest {};
//     TEST_F(MyRoadTest, LogsIn) {
//         ASSERT_TRUE(StartServer());
//         Start(LoginSence::scene());
//         Tap(Manager()->GetStartButton());
//         ASSERT_TRUE(FrameUntil([&] { return SceneName() == "LoadUserInfoScene"; }));
//     }
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Jni.h"
#include "support/DevServerProcess.h"
#include "support/TestEnv.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class CCInputEditBox;
class CCTransform;

namespace testenv {

// The tick clock of the game while installed: it runs with the real clock (the socket waits need time to
// pass), jumps when the test skips ahead, and stands still while held. The time of day runs with the real
// one and jumps by the same skips.
class RoadClock {
public:
    static void Install();
    static void Remove();
    static uint64_t Now();
    static void Skip(double ms);
    static void Hold();
    static void Release();
};

// The host's platform login: GetUid gives the account, the failure text, or never anything.
class FakePlatformHost {
public:
    enum class Mode { Account, Fails, Silent };
    void Install();  // becomes the Java VM of the library
    void Remove();
    Mode mode = Mode::Account;
    std::string uid = "sample-account";
    int loginCalls = 0;
    int uidCalls = 0;

private:
    JavaVM m_vm{nullptr, nullptr};
};

class SceneRoadTest : public EngineTest {
protected:
    static constexpr float kWinW = 640, kWinH = 1136;

    void SetUp() override;
    void TearDown() override;

    // The local server with these arguments, named to the game as the host would name it.
    bool StartServer(const std::vector<std::string>& args = {});
    // The game's connection to the local server, made now (for scenes that come after the login scene's
    // connect).
    bool ConnectClient();
    // The scene as the running one, after its first frame.
    void Start(engine::Scene* scene);
    // One frame of 1/60 s (and a short real pause, so that the socket threads get their turn).
    void Frame();
    // Frames until the condition holds; false after a bound that only catches a hang.
    bool FrameUntil(const std::function<bool()>& done, double seconds = 30);
    std::string SceneName() const;
    // The layer of the running scene of that class, or null.
    template <class T>
    T* Layer() const {
        for (engine::Node* child : SceneChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // A press and release at the widget's place, through the game layers' dispatch.
    void Tap(const CCTransform* widget);
    // Text typed into an edit box on the platform keyboard, after what it holds is cleared.
    void Type(CCInputEditBox* box, const std::string& text);
    // The requests the server received so far: command and body bytes (hex), in order.
    struct Request {
        uint16_t command;
        std::string body;
    };
    std::vector<Request> Requests() const;

    FakePlatformHost m_host;
    std::unique_ptr<DevServerProcess> m_server;
    std::vector<int> m_exitCodes;  // what the game asked the process to end with

private:
    std::vector<engine::Node*> SceneChildren() const;
};

// The hex of a string field as the wire carries it: a u32 length and the bytes.
std::string WireString(const std::string& text);

}  // namespace testenv
