/*
 * Serves canned HTTP answers from one background thread. The constructor binds the socket and
 * starts the thread, which accepts a client, reads its request header, looks up the path and
 * answers before it takes the next client. Routes and hit counts are shared with the test's thread
 * under a mutex, and an atomic stop flag ends every waiting loop.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <png.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace testenv {

namespace {
// No wait lasts longer than this before the stop flag is looked at again, which keeps the
// destructor's join short.
constexpr int kPollMs = 20;
constexpr size_t kMaxHeader = 16 * 1024;

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; the default
        // SIGPIPE would end the test program.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0) return;
    int one = 1;
    setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_fd, 16) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
    // Started last, when the socket and port are ready. On a failure above no thread exists, which
    // is why the destructor asks joinable().
    m_thread = std::thread(&LoopbackHttpServer::serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The thread polls m_fd until it sees the flag, so the order is stop, join, and only then
    // close.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) ::close(m_fd);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::setRoute(const std::string& path, const Route& route) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[path] = route;
}

int LoopbackHttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

void LoopbackHttpServer::serve() {
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const int client = ::accept(m_fd, nullptr, nullptr);
        if (client < 0) continue;
        handle(client);
        ::close(client);
    }
}

void LoopbackHttpServer::handle(int client) {
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxHeader && !m_stop) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, size_t(n));
    }
    // "GET /path HTTP/1.1"
    const size_t a = request.find(' ');
    const size_t b = a == std::string::npos ? a : request.find(' ', a + 1);
    if (b == std::string::npos) return;
    // For "GET /a.png HTTP/1.1" the spaces are at 3 and 10, so this takes 6 characters from 4:
    // "/a.png". A request line without two spaces has already been left unanswered.
    const std::string path = request.substr(a + 1, b - a - 1);

    Route route;
    bool known;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counted before the delay and the drop, so unknown paths and requests that get no answer
        // count as hits too.
        ++m_hits[path];
        auto it = m_routes.find(path);
        known = it != m_routes.end();
        // Copied under the lock, so setRoute may change the entry while this request waits out its
        // delay.
        if (known) route = it->second;
    }
    if (!known) route.status = 404;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(route.delayMs);
    while (!m_stop && std::chrono::steady_clock::now() < until) {
        pollfd p{client, POLLIN, 0};
        // MSG_PEEK looks without consuming: 0 means that the client closed the connection, and the
        // rest of the delay is skipped.
        if (::poll(&p, 1, 5) > 0 && ::recv(client, buf, sizeof buf, MSG_PEEK) <= 0) return;  // hung up
    }
    if (route.dropAnswer || m_stop) return;
    std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                         "\r\nContent-Length: " + std::to_string(route.body.size()) +
                         "\r\nConnection: close\r\n\r\n" + route.body;
    SendAll(client, answer);
}

std::string MakePng(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    // Four bytes a pixel, all 0x80: a 4 x 3 picture has 48 bytes of half-transparent grey.
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image), 0x80);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes into a string
    // of that size. Either failure gives an empty string.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, &out[0], &size, 0, pixels.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

}  // namespace testenv
