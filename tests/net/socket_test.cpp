// The socket client and the logic client against the local game server on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "net/CCLogicClient.h"
#include "net/WireFrame.h"
#include "support/DevServerProcess.h"

namespace {

using testenv::DevServerProcess;
using Clock = std::chrono::steady_clock;

struct Received {
    std::vector<int> commands;
    std::vector<std::string> bodies;
};

void Collect(SocketPacket* p, void* para) {
    auto* r = static_cast<Received*>(para);
    r->commands.push_back(p->GetCommand());
    r->bodies.emplace_back(reinterpret_cast<const char*>(p->contents()) + p->rpos(), p->remaining());
}

std::vector<int> g_reloginAnswers;  // commands seen by the re-login answer hook (GL thread only)
void OnReloginAnswer(SocketPacket* p) {
    g_reloginAnswers.push_back(p->GetCommand());
}
int HoldForRelogin(CCSocketClient* client, SocketPacket* packet) {
    return client->SendWaitPack(packet, "sample-account");
}

// A request the local server answers with an empty body, to mark a point in the answer stream.
constexpr int kMarkerCommand = 29;
SocketPacket* Marker() {
    auto* p = new SocketPacket();
    p->SetCommand(kMarkerCommand);
    return p;
}

SocketPacket* AccountCheck() {
    auto* p = new SocketPacket();
    p->SetCommand(22);
    *p << std::string(CCSocketClient::kProtocolVersion) << std::string("sample-account");
    return p;
}

// The limits only catch a hang: a loaded machine may take far longer than usual to get anywhere.
constexpr int kHangLimitMs = 60000;

template <typename Pred>
bool WaitFor(Pred pred, int limitMs = kHangLimitMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < until) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

// Pumps frames until `count` packets were delivered or the limit passed.
bool PumpUntil(CCLogicClient& client, const Received& r, size_t count, int limitMs = kHangLimitMs) {
    return WaitFor(
        [&] {
            client.RunRecvLogic();
            return r.commands.size() >= count;
        },
        limitMs);
}

bool Connected(CCLogicClient& client, uint16_t port) {
    if (!client.Connect("127.0.0.1", port)) return false;
    return WaitFor([&] { return client.IsConnected(); });
}

// A server that accepts one client and sends it `frames` unchecked answers (command 3) of the largest size
// as fast as the client takes them; the first body byte is the frame's number.
class FloodPeer {
public:
    static constexpr uint16_t kCommand = 3;
    static constexpr size_t kBodyBytes = wire::kMaxPayload - wire::kAnswerHeaderPlain;

    explicit FloodPeer(int frames) {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(m_listen, 1) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this, frames] { Serve(frames); });
    }
    ~FloodPeer() {
        m_stop = true;
        shutdown(m_listen, SHUT_RDWR);
        const int peer = m_peer.load();
        if (peer >= 0) shutdown(peer, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        if (peer >= 0) close(peer);
        if (m_listen >= 0) close(m_listen);
    }
    uint16_t port() const { return m_port; }

private:
    void Serve(int frames) {
        const int peer = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) return;
        m_peer = peer;
        ByteBuffer body(0);
        body.append(std::string(kBodyBytes, 'x'));
        for (int i = 0; i < frames && !m_stop; ++i) {
            const_cast<unsigned char*>(body.contents())[0] = static_cast<unsigned char>(i);
            const std::string frame = wire::BuildAnswerFrame(kCommand, body, false, wire::FrameSalt{});
            for (size_t done = 0; done < frame.size();) {
                const ssize_t n = send(peer, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
                if (n <= 0) return;
                done += static_cast<size_t>(n);
            }
        }
    }
    int m_listen = -1;
    std::atomic<int> m_peer{-1};
    std::atomic<bool> m_stop{false};
    uint16_t m_port = 0;
    std::thread m_thread;
};

// Bytes a connection may hold for a game that takes nothing: the two limits, what one read and one
// packet can add past them.
constexpr size_t kMostHeld = CCSocketClient::kMaxRecvBytes + CCSocketClient::kMaxQueuedBytes +
                             wire::kMaxPayload + 2 * CCSocketClient::kReadChunk;

class SocketClient : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLogSink([](const std::string&) {});
        g_reloginAnswers.clear();
    }
    void TearDown() override {
        engine::SetLogSink(nullptr);
        engine::SetDebugTrace(false);
        clock_seam::SetTick(nullptr);
        clock_seam::SetSettle(testenv::kTestSettleMs);
    }
};

TEST_F(SocketClient, ConnectsAndRefusesASecondConnectMeanwhile) {
    DevServerProcess server;
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateIdle);
    // A pause before the report longer than any test: the connection stays in the connecting state, and
    // closing it cuts the pause short.
    clock_seam::SetSettle(10 * kHangLimitMs);
    ASSERT_TRUE(client.Connect("localhost", server.port()));
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateConnecting);
    EXPECT_FALSE(client.Connect("127.0.0.1", server.port()));  // connecting: refused, nothing changes
    ASSERT_TRUE(WaitFor([&] { return server.log().find("session 1: connected") != std::string::npos; }));
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateConnecting);
    client.UnConnect();
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateIdle);

    clock_seam::SetSettle(testenv::kTestSettleMs);
    ASSERT_TRUE(client.Connect("localhost", server.port()));
    ASSERT_TRUE(WaitFor([&] { return client.IsConnected(); }));
    EXPECT_FALSE(client.Connect("127.0.0.1", server.port()));
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateConnected);
}

TEST_F(SocketClient, FailedLookupOrConnectIsReportedByTheState) {
    CCLogicClient client;
    EXPECT_FALSE(client.Connect("no-such-host.invalid", 1));
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateFailed);
    // A port nobody listens on: the connect thread reports the failure.
    uint16_t closedPort;
    {
        DevServerProcess gone;
        ASSERT_TRUE(gone.ok());
        closedPort = gone.port();
    }
    ASSERT_TRUE(client.Connect("127.0.0.1", closedPort));
    EXPECT_TRUE(WaitFor([&] { return client.GetConnectState() == CCSocketClient::kStateFailed; }));
    // A send then tries to reconnect on the calling thread, fails and deletes the packet.
    EXPECT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendReconnectFailed);
    // A client whose address was never set has nothing to connect to.
    CCLogicClient unset;
    EXPECT_EQ(unset.Send(AccountCheck(), true), CCSocketClient::kSendReconnectFailed);
    EXPECT_EQ(unset.GetConnectState(), CCSocketClient::kStateFailed);
}

TEST_F(SocketClient, SendsWithAndWithoutWaitingAndPumpsOnePacketPerFrame) {
    DevServerProcess server({"--on", "22 push 3", "--on", "22 push 27"});
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    ASSERT_TRUE(Connected(client, server.port()));
    Received r;
    EXPECT_EQ(client.Send(AccountCheck(), false), CCSocketClient::kSendQueued);
    ASSERT_TRUE(WaitFor([&] { return client.GetRecvQueueSize() == 3; }));
    // Without a callback, or with a null parameter, packets are deleted undelivered.
    client.RunRecvLogic();
    client.SetCallBack(Collect, nullptr);
    client.RunRecvLogic();
    EXPECT_EQ(client.GetRecvQueueSize(), 1u);
    client.SetCallBack(Collect, &r);
    client.RunRecvLogic();
    EXPECT_EQ(r.commands, (std::vector<int>{27}));

    EXPECT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(WaitFor([&] { return client.GetRecvQueueSize() == 3; }));
    client.RunRecvLogic();
    EXPECT_EQ(r.commands.size(), 2u);  // one per call, in arrival order
    client.RunRecvLogic();
    client.RunRecvLogic();
    EXPECT_EQ(r.commands, (std::vector<int>{27, 22, 3, 27}));
    EXPECT_EQ(r.bodies[1], std::string(1, '\x01'));  // the account has a character
}

TEST_F(SocketClient, CommandsFrom5004OnAreDropped) {
    DevServerProcess server({"--on", "22 push 5004", "--on", "22 push 65535", "--on", "22 push 5003"});
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    ASSERT_TRUE(Connected(client, server.port()));
    Received r;
    client.SetCallBack(Collect, &r);
    ASSERT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendWritten);
    // The pushes come in rule order after the answer: when 5003 is delivered, the two before it have
    // arrived and were dropped.
    ASSERT_TRUE(WaitFor([&] {
        client.RunRecvLogic();
        return !r.commands.empty() && r.commands.back() == 5003;
    }));
    EXPECT_EQ(r.commands, (std::vector<int>{22, 5003}));
    EXPECT_EQ(client.GetRecvQueueSize(), 0u);
}

TEST_F(SocketClient, PeerCloseGivesTheLostStateAndTheNextSendReconnects) {
    DevServerProcess server({"--on", "22 close once"});
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    ASSERT_TRUE(Connected(client, server.port()));
    EXPECT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(WaitFor([&] { return client.GetConnectState() == CCSocketClient::kStateLost; }));
    EXPECT_FALSE(client.IsConnected());
    // No reconnect hook: the packet is simply sent on the new connection.
    Received r;
    client.SetCallBack(Collect, &r);
    EXPECT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendWritten);
    EXPECT_TRUE(PumpUntil(client, r, 1));
    EXPECT_EQ(r.commands, (std::vector<int>{22}));
}

TEST_F(SocketClient, WaitingSenderSeesTheLossWhileItsWriteIsBlocked) {
    DevServerProcess server({"--rcvbuf", "4096", "--on", "connect stall", "--on", "connect hangup 1600"});
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    ASSERT_TRUE(Connected(client, server.port()));
    auto* big = new SocketPacket();
    big->SetCommand(40);
    big->append(std::string(6 * 1024 * 1024, 'b'));
    EXPECT_EQ(client.Send(big, true), CCSocketClient::kSendLost);
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateLost);
}

TEST_F(SocketClient, PeerThatStopsReadingEndsInTheTimeOut) {
    // The tick clock runs 40 times faster, so the 10000 ms limit passes in a quarter of a second.
    clock_seam::SetTick([]() -> uint32_t {
        static const auto start = Clock::now();
        return static_cast<uint32_t>(
            40 * std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    });
    DevServerProcess server({"--rcvbuf", "4096", "--on", "connect stall"});
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    ASSERT_TRUE(Connected(client, server.port()));
    auto* big = new SocketPacket();
    big->SetCommand(40);
    big->append(std::string(6 * 1024 * 1024, 'b'));
    EXPECT_EQ(client.Send(big, true), CCSocketClient::kSendTimeOut);
    // The time-out closed the connection: its threads ended and nothing is left queued.
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateIdle);
    EXPECT_EQ(client.GetSendQueueSize(), 0u);
    EXPECT_EQ(client.GetWorkRunFlag(), -1);
}

TEST_F(SocketClient, ReconnectLogsInAgainAndReplaysTheHeldPacketOnce) {
    DevServerProcess server({"--on", "22 close once"});
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    client.SetReconnectHook(HoldForRelogin);
    client.SetReloginAnswerHook(OnReloginAnswer);
    Received r;
    client.SetCallBack(Collect, &r);
    ASSERT_TRUE(Connected(client, server.port()));
    ASSERT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(WaitFor([&] { return !client.IsConnected(); }));

    EXPECT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendHeld);
    ASSERT_TRUE(PumpUntil(client, r, 1));
    // The re-login answer went to its hook first, then the replayed request's answer to the callback.
    EXPECT_EQ(g_reloginAnswers, (std::vector<int>{2}));
    EXPECT_EQ(r.commands, (std::vector<int>{22}));
    EXPECT_FALSE(client.HasHeldPacket());
    // Sent once: the answer to a later request is the next thing delivered.
    ASSERT_EQ(client.Send(Marker(), true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(PumpUntil(client, r, 2));
    EXPECT_EQ(r.commands, (std::vector<int>{22, kMarkerCommand}));
    EXPECT_NE(server.log().find("request 2,"), std::string::npos);
}

TEST_F(SocketClient, RefusedReloginKeepsTheRequestUnsentAndUnsolicitedAnswersAreHarmless) {
    DevServerProcess server({"--on", "2 status 0 once"});
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    client.SetReconnectHook(HoldForRelogin);
    client.SetReloginAnswerHook(OnReloginAnswer);
    Received r;
    client.SetCallBack(Collect, &r);
    ASSERT_TRUE(Connected(client, server.port()));
    client.UnConnect();
    ASSERT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendHeld);  // reconnects from idle
    // The refused re-login answer arrives before the answer to a later request (sent without the hook).
    client.SetReconnectHook(nullptr);
    ASSERT_EQ(client.Send(Marker(), true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(PumpUntil(client, r, 1));
    EXPECT_EQ(r.commands, (std::vector<int>{kMarkerCommand}));
    EXPECT_TRUE(g_reloginAnswers.empty());
    EXPECT_TRUE(client.HasHeldPacket());
    r.commands.clear();

    // A re-login answer with no held packet behind it only reaches the hook.
    auto* relogin = new SocketPacket();
    relogin->SetCommand(2);
    *relogin << std::string("other") << std::string(CCSocketClient::kProtocolVersion);
    EXPECT_EQ(client.Send(relogin, true), CCSocketClient::kSendWritten);
    EXPECT_TRUE(WaitFor([&] {
        client.RunRecvLogic();
        return !g_reloginAnswers.empty();
    }));
    EXPECT_TRUE(r.commands.empty());
    // The held request is freed with the client (the leak checker sees it).
}

TEST_F(SocketClient, FrameTraceIsOffByDefaultAndNeverShowsTheAccountRequests) {
    std::mutex mutex;
    std::vector<std::string> lines;
    engine::SetLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    });
    auto traced = [&](const char* text) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    DevServerProcess server;
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    ASSERT_TRUE(Connected(client, server.port()));
    engine::SetDebugTrace(false);
    ASSERT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendWritten);
    ASSERT_TRUE(WaitFor([&] { return client.GetRecvQueueSize() == 1; }));
    EXPECT_FALSE(traced("opcode"));
    EXPECT_FALSE(traced("PackData"));

    engine::SetDebugTrace(true);
    ASSERT_EQ(client.Send(AccountCheck(), true), CCSocketClient::kSendWritten);
    auto* other = new SocketPacket();
    other->SetCommand(40);
    other->append(std::string(1000, 'b'));
    ASSERT_EQ(client.Send(other, true), CCSocketClient::kSendWritten);
    EXPECT_TRUE(traced("opcode[22] pack[(account request, not shown)]"));
    EXPECT_TRUE(traced("AddCheckPackData"));
    std::lock_guard<std::mutex> lock(mutex);
    for (const std::string& l : lines) {
        if (l.find("opcode[40] pack[") == std::string::npos) continue;
        EXPECT_NE(l.find("98 98 98 ..."), std::string::npos) << l;  // the first bytes, then a cut
        EXPECT_LT(l.size(), 2000u);
    }
}

TEST_F(SocketClient, UnConnectEmptiesEverythingAndEndsTheThreads) {
    DevServerProcess server({"--on", "22 push 3"});
    ASSERT_TRUE(server.ok());
    CCLogicClient client;
    ASSERT_TRUE(Connected(client, server.port()));
    EXPECT_EQ(client.GetWorkRunFlag(), 1);
    client.Send(AccountCheck(), true);
    ASSERT_TRUE(WaitFor([&] { return client.GetRecvQueueSize() == 2; }));
    client.UnConnect();
    EXPECT_EQ(client.GetConnectState(), CCSocketClient::kStateIdle);
    EXPECT_EQ(client.GetRecvQueueSize(), 0u);
    EXPECT_EQ(client.GetSendQueueSize(), 0u);
    EXPECT_EQ(client.GetRecvBytesSize(), 0u);
    EXPECT_EQ(client.GetWorkRunFlag(), -1);
    EXPECT_EQ(client.GetSendRunFlag(), -1);
    EXPECT_EQ(client.GetRecvRunFlag(), -1);
}

TEST_F(SocketClient, AGameThatIsBehindGetsEveryPacketWhileTheHeldBytesStayBounded) {
    constexpr int kFrames = 24;  // six times what the limits hold
    FloodPeer peer(kFrames);
    ASSERT_NE(peer.port(), 0);
    CCLogicClient client;
    client.SetIsCheck(false);
    ASSERT_TRUE(Connected(client, peer.port()));
    std::vector<int> order;
    client.SetCallBack(
        [](SocketPacket* p, void* para) {
            if (p->remaining() == FloodPeer::kBodyBytes)
                static_cast<std::vector<int>*>(para)->push_back(p->contents()[p->rpos()]);
        },
        &order);
    size_t most = 0;
    int looks = 0;
    ASSERT_TRUE(WaitFor([&] {
        most = std::max(most, client.GetRecvBytesSize() + client.GetRecvQueueBytes());
        if (++looks % 8 == 0) client.RunRecvLogic();  // a slow game: one packet now and then
        return order.size() == kFrames;
    }));
    EXPECT_LE(most, kMostHeld);
    for (int i = 0; i < kFrames; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(SocketClient, ClosingEndsThreadsThatWaitForTheGame) {
    FloodPeer peer(1000);
    ASSERT_NE(peer.port(), 0);
    CCLogicClient client;
    client.SetIsCheck(false);
    ASSERT_TRUE(Connected(client, peer.port()));
    // The game takes nothing: cutting waits for the game, reading for the cutting.
    ASSERT_TRUE(WaitFor([&] {
        return client.GetRecvQueueBytes() >= CCSocketClient::kMaxQueuedBytes &&
               client.GetRecvBytesSize() >= CCSocketClient::kMaxRecvBytes;
    }));
    EXPECT_LE(client.GetRecvBytesSize() + client.GetRecvQueueBytes(), kMostHeld);
    client.UnConnect();
    EXPECT_EQ(client.GetWorkRunFlag(), -1);
    EXPECT_EQ(client.GetRecvRunFlag(), -1);
    EXPECT_EQ(client.GetRecvQueueBytes(), 0u);
}

TEST_F(SocketClient, ConnectCloseStorm) {
    DevServerProcess server({"--quiet", "--on", "22 push 3"});
    ASSERT_TRUE(server.ok());
    std::atomic<int> done{0};
    auto worker = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            auto client = std::make_unique<CCLogicClient>();
            client->Connect("127.0.0.1", server.port());
            if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(i % 7));
            if (i % 5 == 0) client->Send(AccountCheck(), false);  // may reconnect on this thread
            if (i % 2 == 0) client->UnConnect();
            client->RunRecvLogic();
        }
        ++done;
    };
    std::thread a(worker, 20), b(worker, 20);
    a.join();
    b.join();
    EXPECT_EQ(done.load(), 2);
}

TEST(DomainName, ResolvesToItsIpv4TextsAndLeavesOutTheAnyAddress) {
    struct Case {
        const char* host;
        std::set<std::string> ips;
        const char* printed;
    };
    const Case cases[] = {
        {"127.0.0.5", {"127.0.0.5"}, " 1. IP=127.0.0.5\n"},
        {"localhost", {"127.0.0.1"}, " 1. IP=127.0.0.1\n"},
        {"0.0.0.0", {}, ""},
        {"no-such-host.invalid", {}, "Can't get address info! error code = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        testing::internal::CaptureStdout();
        const std::set<std::string> ips = GetIpFromDomainName(c.host);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ips, c.ips);
        EXPECT_NE(out.find(c.printed), std::string::npos) << out;
        if (c.ips.empty()) {
            EXPECT_EQ(out.find("IP="), std::string::npos) << out;
        }
    }
}

}  // namespace
