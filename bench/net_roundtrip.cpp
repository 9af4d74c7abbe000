// One request and its answer over loopback: the logic client against a small echo server on a thread, with
// the send queued or waited for, beside the anchor of a plain TCP ping-pong of as many bytes.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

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

// The client's request and answer; `wait` makes the send return only once the frame is written.
void ClientRoundTrip(benchmark::State& state, bool wait) {
    GameLogSink sink;
    LoopbackServer server(true);
    {
        CCLogicClient client;
        client.SetIsCheck(true);
        int owner = 0;
        client.SetCallBack(Count, &owner);
        client.Connect("127.0.0.1", server.port());
        while (!client.IsConnected()) usleep(1000);
        // The pump is called until the answer is there, yielding in between: the game's GL thread calls it
        // once a frame and does other work meanwhile, it does not hold the queue's lock in a tight loop.
        for (auto _ : state) {
            const int before = g_answers;
            client.Send(Request(), wait);
            while (g_answers == before) {
                client.RunRecvLogic();
                std::this_thread::yield();
            }
        }
        client.UnConnect();
    }
    state.SetItemsProcessed(state.iterations());
}

void RoundTrip(benchmark::State& state) {
    ClientRoundTrip(state, false);
}
BENCHMARK(RoundTrip)->UseRealTime();

void RoundTripWaitingForTheWrite(benchmark::State& state) {
    ClientRoundTrip(state, true);
}
BENCHMARK(RoundTripWaitingForTheWrite)->UseRealTime();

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
