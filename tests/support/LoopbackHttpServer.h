// A small HTTP server on loopback for tests: answers GET requests from a table of paths, one connection
// at a time, on its own thread. Plain POSIX sockets.
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testenv {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        int delayMs = 0;  // wait before answering; a client that hangs up or the server's stop cut it short
        bool dropAnswer = false;  // close the connection without answering
    };

    LoopbackHttpServer();  // binds 127.0.0.1 on a free port and starts serving
    ~LoopbackHttpServer();

    bool ok() const { return m_fd >= 0; }
    unsigned short port() const { return m_port; }
    std::string url(const std::string& path) const;  // "http://127.0.0.1:<port>" + path

    void setRoute(const std::string& path, const Route& route);  // unknown paths answer 404
    int hits(const std::string& path) const;                     // requests seen for the path

private:
    void serve();
    void handle(int client);

    int m_fd = -1;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::map<std::string, int> m_hits;
    std::thread m_thread;
};

// Writes a small RGBA PNG of the given size into memory (a valid picture for the decoder).
std::string MakePng(int width, int height);

}  // namespace testenv
