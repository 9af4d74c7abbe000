// The resource server of the local game server. Command 515 on the game connection answers the address
// of a second listener (started on first use, loopback only) that speaks the resource protocol without
// check bytes: 1024 (version and file list) and 1025 (one block of a file).
// Environment:
//   DEVSERVER_RES_DIR         folder whose files are served (the list is read when a 1024 arrives)
//   DEVSERVER_RES_VERSION     the server's resource version (default "1.0.1")
//   DEVSERVER_RES_DROP_AFTER  close the resource connection once, on the first block request after this
//                             many blocks were sent, without answering it
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DevServer.h"
#include "net/WireFrame.h"

namespace devserver {
namespace {

constexpr uint16_t kCmdResServer = 515;
constexpr uint16_t kCmdFileList = 1024;
constexpr uint16_t kCmdBlock = 1025;
constexpr uint8_t kStatusList = 1;
constexpr uint8_t kStatusUpToDate = 2;
// Upper bound on the length one 1025 may ask for; the read buffer is sized from that field, so the
// bound is checked first.
constexpr uint32_t kMaxBlock = 1024 * 1024;
// Longest wait in poll, and so about how long an idle server thread takes to notice the stop flag.
constexpr int kPollMs = 50;
const char kHost[] = "127.0.0.1";
const char kDefaultVersion[] = "1.0.1";

// The fallback stands in only for an unset variable; one set to an empty text comes back empty.
std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

// The attribute sits on a separate declaration so the compiler checks each call's arguments
// against its format.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fprintf(stdout, "[devserver] res: ");
    std::vfprintf(stdout, format, args);
    std::fprintf(stdout, "\n");
    std::fflush(stdout);
    va_end(args);
}

// For root "/srv/" and the file "/srv/img/a.png", name is "a.png" and dir is "img/"; the size is
// the one found while listing.
struct ServedFile {
    std::string name, dir;
    long size;
};

// Every regular file below root, with its folder relative to root ("" or ending in "/").
void ListFiles(const std::string& root, const std::string& rel, std::vector<ServedFile>& out) {
    DIR* d = opendir((root + rel).c_str());
    // A folder that cannot be opened adds nothing, and the listing goes on with the rest.
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // lstat does not follow symbolic links, so links are neither listed nor entered and a link
        // cycle cannot make the recursion endless.
        if (lstat((root + rel + name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            ListFiles(root, rel + name + "/", out);
        else if (S_ISREG(st.st_mode))
            out.push_back({name, rel, long(st.st_size)});
    }
    closedir(d);
}

// Port() starts one thread, and that thread alone runs the accepting, reading and answering. The
// file table, the connections and the block counters are therefore used without a lock; calling
// these methods from another thread would need one.
class ResourceServer {
public:
    static ResourceServer& Instance() {
        static ResourceServer server;
        return server;
    }
    ~ResourceServer() {
        // The thread must end before the descriptors are closed, since it polls and reads them
        // until the join returns.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        for (auto& c : m_conns) close(c.fd);
        if (m_listenFd >= 0) close(m_listenFd);
    }

    // The port of the listener, started on the first call; 0 when it cannot listen.
    uint16_t Port() {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An open listener means the settings are already loaded, so later changes to the
        // environment have no effect.
        if (m_listenFd >= 0) return m_port;
        m_root = Env("DEVSERVER_RES_DIR", "");
        if (!m_root.empty() && m_root.back() != '/') m_root += '/';
        m_version = Env("DEVSERVER_RES_VERSION", kDefaultVersion);
        // A negative count turns the drop off. A value that is not a number reads as 0, which
        // drops the very first block request.
        m_dropAfter = std::atol(Env("DEVSERVER_RES_DROP_AFTER", "-1").c_str());
        m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port was left at 0, so the system picks a free one at bind and getsockname reads
        // back which.
        if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(m_listenFd, 8) != 0 ||
            getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            if (m_listenFd >= 0) close(m_listenFd);
            // Back to -1, so the next call tries again from the start.
            m_listenFd = -1;
            return 0;
        }
        m_port = ntohs(addr.sin_port);
        Log("listening on %s:%u", kHost, unsigned(m_port));
        // Started last, because the thread reads the root, version and drop setting without the
        // mutex.
        m_thread = std::thread(&ResourceServer::Loop, this);
        return m_port;
    }

private:
    // Does not close its descriptor itself, so the vector may move entries freely; Loop and the
    // destructor close it. `in` keeps received bytes that do not yet form a whole frame.
    struct Conn {
        int fd;
        std::string in;
    };

    void Loop() {
        while (!m_stop) {
            // Slot 0 is the listener and slot i belongs to m_conns[i - 1]. A connection accepted
            // below goes to the end and has no slot until the next round, so the pairing holds.
            std::vector<pollfd> fds{{m_listenFd, POLLIN, 0}};
            for (auto& c : m_conns) fds.push_back({c.fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), kPollMs) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    m_conns.push_back({fd, {}});
                    Log("accepted connection %d", fd);
                }
            }
            // Closing waits until every slot is handled, as erasing earlier would shift m_conns
            // against fds.
            std::vector<int> closed;
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Conn& c = m_conns[i - 1];
                if (!ReadFrom(c)) closed.push_back(c.fd);
            }
            for (int fd : closed) {
                close(fd);
                for (auto it = m_conns.begin(); it != m_conns.end(); ++it)
                    if (it->fd == fd) {
                        m_conns.erase(it);
                        break;
                    }
            }
        }
    }

    // False when the connection is to be closed.
    bool ReadFrom(Conn& c) {
        char buf[65536];
        const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
        // Zero bytes means the peer has closed; an interrupted or empty read keeps the connection.
        if (n <= 0) return n < 0 && (errno == EINTR || errno == EAGAIN);
        c.in.append(buf, size_t(n));
        // One read can bring several frames or part of one, so cutting goes on until no more is
        // reported.
        for (;;) {
            bool more = false;
            std::unique_ptr<SocketPacket> p(wire::CutFrame(c.in, false, wire::Direction::ToServer, more));
            if (p && !Handle(c, *p)) return false;
            if (!more) return true;
        }
    }

    bool SendAnswer(Conn& c, uint16_t command, const ByteBuffer& body) {
        const std::string frame = wire::BuildAnswerFrame(command, body, false, wire::FrameSalt());
        size_t sent = 0;
        // send may take only part of the frame. MSG_NOSIGNAL turns a vanished peer into an error
        // return instead of a SIGPIPE that would end the process.
        while (sent < frame.size()) {
            const ssize_t n = send(c.fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }

    bool Handle(Conn& c, SocketPacket& request) {
        if (request.GetCommand() == kCmdFileList) return AnswerList(c, request);
        if (request.GetCommand() == kCmdBlock) return AnswerBlock(c, request);
        Log("no handler for %u", unsigned(request.GetCommand()));
        return true;
    }

    bool AnswerList(Conn& c, SocketPacket& request) {
        std::string clientVersion;
        request >> clientVersion;
        Log("1024 client version %s", clientVersion.c_str());
        ByteBuffer body;
        // An equal version returns before the folder is read, leaving the file table of the last
        // list in place.
        if (clientVersion == m_version) {
            const uint8_t status = kStatusUpToDate;
            body.append(&status, 1);
            return SendAnswer(c, kCmdFileList, body);
        }
        std::vector<ServedFile> files;
        if (!m_root.empty()) ListFiles(m_root, "", files);
        m_files.clear();
        std::string list;
        for (const auto& f : files) {
            if (!list.empty()) list += "|";
            // Two files give, for example, "a.png;img/;120|b.txt;;5". The table key joins folder
            // and name, "img/a.png", which is the path a 1025 must send.
            list += f.name + ";" + f.dir + ";" + std::to_string(f.size);
            m_files[f.dir + f.name] = f.size;
        }
        const uint8_t status = kStatusList;
        body.append(&status, 1);
        body << m_version << list;
        return SendAnswer(c, kCmdFileList, body);
    }

    bool AnswerBlock(Conn& c, SocketPacket& request) {
        std::string path;
        unsigned start = 0, block = 0, blockLength = 0, length = 0;
        request >> path >> start >> block >> blockLength >> length;
        Log("1025 %s block %u", path.c_str(), block);
        // With a setting of 2, two blocks are answered and the third request closes the
        // connection. The count runs across connections, and m_dropped lets a reconnecting client
        // carry on.
        if (m_dropAfter >= 0 && m_blocksSent >= m_dropAfter && !m_dropped) {
            m_dropped = true;
            Log("dropping the connection at %s block %u", path.c_str(), block);
            return false;
        }
        auto it = m_files.find(path);
        // Blocks count from 1. A refused request gets no answer, but its connection stays open.
        if (it == m_files.end() || block == 0 || blockLength == 0 || length > kMaxBlock) {
            Log("refused block request for %s", path.c_str());
            return true;
        }
        // Start 100, block length 1000 and block 3 give 100 + 1000 * 2 = 2100. The length to read
        // is a separate field, so a last block can be shorter.
        const long offset = long(start) + long(blockLength) * (long(block) - 1);
        std::string data;
        if (FILE* f = std::fopen((m_root + path).c_str(), "rb")) {
            // Shrunk afterwards to what was really read; past the end of the file, or when it
            // cannot be opened, the answer carries 0 bytes.
            data.resize(length);
            if (std::fseek(f, offset, SEEK_SET) == 0)
                data.resize(std::fread(&data[0], 1, length, f));
            else
                data.clear();
            std::fclose(f);
        }
        ByteBuffer body;
        body << path << start << block << static_cast<unsigned>(data.size());
        body.append(data);
        ++m_blocksSent;
        return SendAnswer(c, kCmdBlock, body);
    }

    // Guards only the start in Port(), where two first calls could otherwise open two listeners.
    std::mutex m_mutex;
    int m_listenFd = -1;
    uint16_t m_port = 0;
    std::string m_root, m_version;
    long m_dropAfter = -1;
    long m_blocksSent = 0;
    bool m_dropped = false;
    std::map<std::string, long> m_files;  // what the last list offered; nothing else is served
    std::vector<Conn> m_conns;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

const HandlerRegistrar kResServer(kCmdResServer, [](SocketPacket& request, Reply& reply) {
    std::string version;
    request >> version;
    ByteBuffer body;
    // Port() returns after listen has succeeded, so the client can connect at once; a port of 0
    // tells it there is no listener. The version sent here does not affect the answer.
    body << std::string(kHost) << static_cast<unsigned short>(ResourceServer::Instance().Port());
    reply.Send(kCmdResServer, body);
});

}  // namespace
}  // namespace devserver
