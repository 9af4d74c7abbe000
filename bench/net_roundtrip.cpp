// One request and its answer over loopback: the logic client against a small echo server on a thread.
#include <arpa/inet.h>
#include <fcntl.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "net/CCLogicClient.h"
#include "net/WireFrame.h"

namespace {

// Answers every request with a frame of the same command and body.
void Echo(int listenFd) {
    const int fd = accept(listenFd, nullptr, nullptr);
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

int g_answers = 0;
void Count(SocketPacket*, void*) {
    ++g_answers;
}

void RoundTrip(benchmark::State& state) {
    engine::SetLogSink([](const std::string&) {});
    const int listenFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listenFd, 1);
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::thread server(Echo, listenFd);
    {
        CCLogicClient client;
        client.SetIsCheck(true);
        int owner = 0;
        client.SetCallBack(Count, &owner);
        client.Connect("127.0.0.1", ntohs(addr.sin_port));
        while (!client.IsConnected()) usleep(1000);
        // The send thread prints every request frame; keep that out of the figures.
        std::fflush(stdout);
        const int saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        for (auto _ : state) {
            const int before = g_answers;
            auto* p = new SocketPacket();
            p->SetCommand(18);
            *p << 0xFu;
            client.Send(p, false);
            while (g_answers == before) client.RunRecvLogic();
        }
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        close(null);
        client.UnConnect();
    }
    shutdown(listenFd, SHUT_RDWR);
    close(listenFd);
    server.join();
    state.SetItemsProcessed(state.iterations());
    engine::SetLogSink(nullptr);
}
BENCHMARK(RoundTrip)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
