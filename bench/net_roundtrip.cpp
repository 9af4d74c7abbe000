// One request and its answer over loopback: the logic client against a small echo server on a thread, with
// the send queued or waited for and the answer pumped at once, beside the anchor of a plain TCP ping-pong of
// as many bytes; and the same at the game's own pace, the answer taken by the next frame's pump.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "BenchLog.h"
#include "net/CCLogicClient.h"
#include "net/WireFrame.h"

namespace {

// A listening loopback socket and the thread that serves its one connection.
class LoopbackServer {
public:
    // game: cuts every request frame and answers it with a frame of the same command and body; otherwise
    // sends every byte straight back.
    explicit LoopbackServer(bool game) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        m_addr.sin_family = AF_INET;
        m_addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof m_addr;
        bind(m_listen, reinterpret_cast<sockaddr*>(&m_addr), sizeof m_addr);
        listen(m_listen, 1);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&m_addr), &len);
        m_thread = std::thread(game ? GameEcho : RawEcho, m_listen);
    }
    ~LoopbackServer() {
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_thread.join();
    }
    unsigned short port() const { return ntohs(m_addr.sin_port); }
    const sockaddr_in& addr() const { return m_addr; }

private:
    static int Accept(int listenFd) {
        const int fd = accept(listenFd, nullptr, nullptr);
        const int one = 1;
        if (fd >= 0) setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return fd;
    }
    static void GameEcho(int listenFd) {
        const int fd = Accept(listenFd);
        if (fd < 0) return;
        std::string bytes;
        char buf[65536];
        for (;;) {
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            bytes.append(buf, static_cast<size_t>(n));
            bool more = true;
            while (more) {
                std::unique_ptr<SocketPacket> p(wire::CutFrame(bytes, true, wire::Direction::ToServer, more));
                if (!p) continue;
                ByteBuffer body(0);
                body.append(p->contents() + p->rpos(), p->remaining());
                const std::string f = wire::BuildAnswerFrame(p->GetCommand(), body, true, wire::DrawSalt());
                if (send(fd, f.data(), f.size(), MSG_NOSIGNAL) < 0) break;
            }
        }
        close(fd);
    }
    static void RawEcho(int listenFd) {
        const int fd = Accept(listenFd);
        if (fd < 0) return;
        char buf[65536];
        for (;;) {
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0 || send(fd, buf, static_cast<size_t>(n), MSG_NOSIGNAL) < 0) break;
        }
        close(fd);
    }

    int m_listen = -1;
    sockaddr_in m_addr{};
    std::thread m_thread;
};

SocketPacket* Request() {
    auto* p = new SocketPacket();
    p->SetCommand(18);
    *p << 0xFu;
    return p;
}

int g_answers = 0;
void Count(SocketPacket*, void*) {
    ++g_answers;
}

// A connected logic client against the game echo server, for the time of one benchmark.
class ConnectedClient {
public:
    ConnectedClient() : m_server(true) {
        m_client.SetIsCheck(true);
        m_client.SetCallBack(Count, &m_owner);
        m_client.Connect("127.0.0.1", m_server.port());
        while (!m_client.IsConnected()) usleep(1000);
    }
    ~ConnectedClient() { m_client.UnConnect(); }
    CCLogicClient& client() { return m_client; }

private:
    LoopbackServer m_server;
    CCLogicClient m_client;
    int m_owner = 0;
};

// The client's request and its answer, the pump called until the answer is there (yielding in between, as
// the GL thread does other work between its calls); `wait` makes the send return only once the frame is
// written.
void ClientRoundTrip(benchmark::State& state, bool wait) {
    GameLogSink sink;
    {
        ConnectedClient connected;
        CCLogicClient& client = connected.client();
        for (auto _ : state) {
            const int before = g_answers;
            client.Send(Request(), wait);
            while (g_answers == before) {
                client.RunRecvLogic();
                std::this_thread::yield();
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// A request queued and its answer pumped at once.
void RoundTrip(benchmark::State& state) {
    ClientRoundTrip(state, false);
}
BENCHMARK(RoundTrip)->UseRealTime();

// A request whose send waits until it is written, and its answer pumped at once.
void RoundTripWaitingForTheWrite(benchmark::State& state) {
    ClientRoundTrip(state, true);
}
BENCHMARK(RoundTripWaitingForTheWrite)->UseRealTime();

// The game's pace: a request sent during a frame, the pump called once a frame (60 frames a second) until
// the answer is taken; the figure is the frames from the request to its answer, 1 when the answer is there
// for the next frame's pump.
void RoundTripAtFramePace(benchmark::State& state) {
    constexpr auto kFrame = std::chrono::microseconds(16667);
    GameLogSink sink;
    int64_t frames = 0;
    {
        ConnectedClient connected;
        CCLogicClient& client = connected.client();
        auto frameStart = std::chrono::steady_clock::now();
        for (auto _ : state) {
            const int before = g_answers;
            client.Send(Request(), false);
            while (g_answers == before) {
                frameStart += kFrame;
                std::this_thread::sleep_until(frameStart);
                client.RunRecvLogic();
                ++frames;
            }
        }
    }
    state.counters["frames_per_answer"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(RoundTripAtFramePace)->UseRealTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// Anchor: the same request frame's bytes there and back over a plain TCP connection, set up as the client's
// (no option on its side).
void PlainPingPong(benchmark::State& state) {
    LoopbackServer server(false);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&server.addr()), sizeof server.addr()) != 0) {
        state.SkipWithError("no connection");
        close(fd);
        return;
    }
    std::unique_ptr<SocketPacket> request(Request());
    const std::string frame = wire::BuildRequestFrame(*request, true, wire::DrawSalt());
    char buf[4096];
    for (auto _ : state) {
        if (send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) < 0) break;
        size_t got = 0;
        while (got < frame.size()) {
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
    }
    close(fd);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainPingPong)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
