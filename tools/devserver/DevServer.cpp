/*
 * A single-threaded poll loop plays the server side of the framed protocol and bends its answers
 * by scripted rules. Bytes read from a client are cut into requests, matched against the rules and
 * passed to the handler registered for their command, whose answer comes back through Reply into
 * Queue. From there a frame goes straight to the session's output buffer or waits in m_pending
 * until its time comes or a release frees it. Sessions are only marked as closing along the way;
 * Run closes and erases them at one point of its pass. Listen has to succeed before Run, since Run
 * polls the socket it opens.
 */
#include "DevServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include "net/WireFrame.h"

namespace devserver {

// Uses the monotonic clock, so setting the wall clock cannot shift the due times computed from it.
// 5 s and 250000000 ns give 5250.
int64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The map is built on the first call, so a registrar that runs during static initialisation finds
// it ready whatever the order of the source files.
std::map<uint16_t, Handler>& Handlers() {
    static std::map<uint16_t, Handler> handlers;
    return handlers;
}

std::map<uint16_t, PushBuilder>& PushBuilders() {
    static std::map<uint16_t, PushBuilder> builders;
    return builders;
}

namespace {
// emplace leaves an existing entry alone and returns false in second, so a duplicate is detected
// without replacing the first registration.
template <class Map, class Value>
void RegisterOnce(Map& map, uint16_t command, Value value, const char* what) {
    if (map.emplace(command, std::move(value)).second) return;
    std::fprintf(stderr, "[devserver] %s %u is registered twice\n", what, unsigned(command));
    std::abort();
}
}  // namespace

HandlerRegistrar::HandlerRegistrar(uint16_t command, Handler handler) {
    RegisterOnce(Handlers(), command, std::move(handler), "the handler of");
}

PushRegistrar::PushRegistrar(uint16_t command, PushBuilder builder) {
    RegisterOnce(PushBuilders(), command, std::move(builder), "the push");
}

// Writes to out only when the whole line is valid, so a caller's rule is untouched on failure. "22
// delay 300" gives trigger 22, action Delay, value 300 and once false.
bool ParseRule(const std::string& line, Rule& out) {
    std::istringstream in(line);
    std::string trigger, action, extra;
    if (!(in >> trigger >> action)) return false;
    Rule r;
    if (trigger == "connect") {
        r.trigger = Rule::kOnConnect;
    } else {
        // The word must be a number to its last character: "22x" stops at the x and is refused.
        // Negative numbers are refused too, so kOnConnect can be reached only by the word
        // "connect".
        char* end = nullptr;
        const long cmd = std::strtol(trigger.c_str(), &end, 10);
        if (!end || *end || cmd < 0 || cmd > 65535) return false;
        r.trigger = static_cast<int>(cmd);
    }
    static const std::map<std::string, Rule::Action> kActions = {
        {"delay", Rule::Action::Delay},   {"drop", Rule::Action::Drop}, {"close", Rule::Action::Close},
        {"stall", Rule::Action::Stall},   {"push", Rule::Action::Push}, {"status", Rule::Action::Status},
        {"hangup", Rule::Action::Hangup}, {"hold", Rule::Action::Hold}};
    auto it = kActions.find(action);
    if (it == kActions.end()) return false;
    r.action = it->second;
    // These four actions require a number. The others go straight to the check for "once", so "5
    // close 3" is refused because of the 3.
    if (r.action == Rule::Action::Delay || r.action == Rule::Action::Push ||
        r.action == Rule::Action::Status || r.action == Rule::Action::Hangup) {
        // A status is one byte and a pushed command a u16: a larger value would wrap on the wire.
        const int max = r.action == Rule::Action::Status ? 255
                        : r.action == Rule::Action::Push ? 65535
                                                         : std::numeric_limits<int>::max();
        if (!(in >> r.value) || r.value < 0 || r.value > max) return false;
    }
    // The only word allowed here is "once", and nothing may follow it.
    if (in >> extra) {
        if (extra != "once" || in >> extra) return false;
        r.once = true;
    }
    out = r;
    return true;
}

// The rule's delay was fixed when this Reply was made. Passing through Queue also lets a held
// request keep back what its handler sends.
void Reply::Send(uint16_t command, const ByteBuffer& body) {
    m_server.Log("session %d: answer %u, %u body bytes", m_session.id, command, body.size());
    m_server.Queue(m_session, wire::BuildAnswerFrame(command, body, true, wire::DrawSalt()), m_delayMs);
}

DevState& Reply::State() {
    return m_server.State();
}

void Reply::Note(const std::string& text) {
    m_server.Log("session %d: %s", m_session.id, text.c_str());
}

// The options change the sample state before any client can see it. An experience of 0 is applied;
// only a negative value leaves the sample's own.
Server::Server(Options options) : m_options(std::move(options)) {
    if (m_options.noCharacter) m_state.characters.clear();
    if (m_options.firstBattle) m_state.user->m_bLoginFlag = true;
    if (m_options.experience >= 0) m_state.user->m_nExp = m_options.experience;
    for (const auto& entry : m_options.stageGrades) SetStageGrade(*m_state.user, entry.first, entry.second);
}

Server::~Server() {
    for (auto& s : m_sessions) close(s->fd);
    if (m_listenFd >= 0) close(m_listenFd);
}

// Flushes after each line, so a parent reading through a pipe sees it at once rather than when the
// buffer fills.
void Server::Log(const char* format, ...) {
    if (m_options.quiet) return;
    va_list args;
    va_start(args, format);
    std::fprintf(stdout, "[devserver] ");
    std::vfprintf(stdout, format, args);
    std::fprintf(stdout, "\n");
    std::fflush(stdout);
    va_end(args);
}

bool Server::Listen() {
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0) return false;
    const int yes = 1;
    // Lets a restarted server bind the same port while old connections still linger in TIME_WAIT.
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Set on the listening socket before listen, because accepted connections inherit the size
    // from it.
    if (m_options.rcvbuf > 0)
        setsockopt(m_listenFd, SOL_SOCKET, SO_RCVBUF, &m_options.rcvbuf, sizeof m_options.rcvbuf);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_options.port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from another machine
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(m_listenFd, 16) != 0) {
        std::fprintf(stderr, "[devserver] cannot listen on 127.0.0.1:%u: %s\n", m_options.port,
                     std::strerror(errno));
        return false;
    }
    // With port 0 the kernel picks the port at bind, so the real number has to be read back from
    // the socket.
    socklen_t len = sizeof addr;
    getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    if (!m_options.portFile.empty()) {
        const std::string tmp = m_options.portFile + ".tmp";
        bool written;
        {
            std::ofstream f(tmp);
            f << m_port << "\n";
            // Closed before the check because a buffered write may fail only when it is flushed,
            // for example on a full disk.
            f.close();
            written = !f.fail();
        }
        // Readers never see a half-written file.
        if (!written || std::rename(tmp.c_str(), m_options.portFile.c_str()) != 0) {
            std::fprintf(stderr, "[devserver] cannot write the port file %s\n", m_options.portFile.c_str());
            std::remove(tmp.c_str());
            return false;
        }
    }
    // Printed even with --quiet: with --port 0 and no port file it is the only way to learn the port.
    std::fprintf(stdout, "[devserver] listening on 127.0.0.1:%u\n", m_port);
    std::fflush(stdout);
    return true;
}

// Returns null once the session is gone. Pending entries keep an id instead of a pointer for this
// reason: their session may be erased while they wait.
Session* Server::Find(int id) {
    for (auto& s : m_sessions)
        if (s->id == id) return s.get();
    return nullptr;
}

// A hold outranks a delay: while m_holding is set, delayMs is ignored and the frame waits under
// that group. Without a delay the frame joins the output at once, so it can overtake an earlier
// frame that is still waiting.
void Server::Queue(Session& session, std::string frame, int delayMs) {
    if (m_holding) {
        m_pending.push_back(Pending{INT64_MAX, session.id, std::move(frame), false, m_holding});
        return;
    }
    if (delayMs <= 0) {
        session.outBytes += frame;
        return;
    }
    m_pending.push_back(Pending{NowMs() + delayMs, session.id, std::move(frame), false});
}

// The builder runs now even if the frame is delayed, so its change to the state already shows in
// answers built in the meantime.
void Server::Push(Session& s, uint16_t command, int delayMs) {
    Log("session %d: push %u", s.id, command);
    ByteBuffer body(0);
    auto it = PushBuilders().find(command);
    if (it != PushBuilders().end()) it->second(m_state, body);
    Queue(s, wire::BuildAnswerFrame(command, body, true, wire::DrawSalt()), delayMs);
}

// Walks the list in insertion order, so frames that are due in the same pass leave in the order
// they were queued. An entry whose session has gone is discarded.
void Server::DueFrames() {
    const int64_t now = NowMs();
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->due <= now) {
            if (Session* s = Find(it->sessionId)) {
                if (it->hangup) {
                    Log("session %d: hanging up", s->id);
                    s->closing = true;
                } else {
                    s->outBytes += it->frame;
                }
            }
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes connections until accept4 fails, which on this non-blocking socket includes the moment the
// queue is empty.
void Server::Accept() {
    for (;;) {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        auto s = std::make_unique<Session>();
        s->fd = fd;
        s->id = m_nextId++;
        Log("session %d: connected", s->id);
        // Stays valid after the move and when the vector grows, since the vector moves only the
        // unique_ptr and not the Session.
        Session& ref = *s;
        m_sessions.push_back(std::move(s));
        // Only push, stall, close and hangup have an effect at connect time. The pushed frame is
        // sent in a later pass of Run, once poll reports the socket writable.
        for (Rule& r : m_options.rules) {
            if (r.trigger != Rule::kOnConnect || (r.once && r.used)) continue;
            r.used = true;
            if (r.action == Rule::Action::Push) Push(ref, static_cast<uint16_t>(r.value), 0);
            if (r.action == Rule::Action::Stall) ref.stalled = true;
            if (r.action == Rule::Action::Close) ref.closing = true;
            if (r.action == Rule::Action::Hangup)
                m_pending.push_back(Pending{NowMs() + r.value, ref.id, {}, true});
        }
    }
}

// Collects the effects of all matching rules first, then answers, then pushes. A Close rule ends
// it before the handler runs, so the state stays as it was.
void Server::Handle(Session& s, SocketPacket& request) {
    const uint16_t command = request.GetCommand();
    if (m_options.dumpRequests) {
        std::string hex;
        // Reads by index and leaves the read position alone, so the handler still starts at the
        // beginning of the body.
        for (uint32_t i = request.rpos(); i < request.size(); ++i) {
            char b[3];
            std::snprintf(b, sizeof b, "%02x", request.contents()[i]);
            hex += b;
        }
        Log("session %d: request %u, module %u, %u body bytes, body %s", s.id, command, request.GetModule(),
            request.size() - request.rpos(), hex.c_str());
    } else {
        Log("session %d: request %u, module %u, %u body bytes", s.id, command, request.GetModule(),
            request.size() - request.rpos());
    }
    int delay = 0, status = -1;
    bool drop = false, hold = false;
    std::vector<int> pushes;
    // Matching rules combine: delays of 300 and 200 make 500, the last status wins, and every push
    // is kept in rule order. A connect rule cannot match, as its trigger is -1 and a command is
    // never negative.
    for (Rule& r : m_options.rules) {
        if (r.trigger != command || (r.once && r.used)) continue;
        r.used = true;
        switch (r.action) {
            case Rule::Action::Delay:
                delay += r.value;
                break;
            case Rule::Action::Drop:
                drop = true;
                break;
            case Rule::Action::Close:
                s.closing = true;
                break;
            case Rule::Action::Stall:
                s.stalled = true;
                break;
            case Rule::Action::Push:
                pushes.push_back(r.value);
                break;
            case Rule::Action::Status:
                status = r.value;
                break;
            case Rule::Action::Hangup:
                m_pending.push_back(Pending{NowMs() + r.value, s.id, {}, true});
                break;
            case Rule::Action::Hold:
                hold = true;
                break;
        }
    }
    if (hold && m_releases > 0) {
        --m_releases;  // released before it came
        hold = false;
    }
    if (hold) {
        // From here Queue files the frames of the handler and of the pushes below under this
        // group.
        m_holding = m_nextGroup++;
        Log("session %d: holding the answer to request %u", s.id, command);
    }
    if (s.closing) {
        Log("session %d: closing on request %u", s.id, command);
        return;
    }
    // A drop skips the handler, so the request does not change the state either. Pushes scripted
    // for the same command still go out.
    if (!drop) {
        auto it = Handlers().find(command);
        if (it == Handlers().end()) {
            Log("session %d: no handler for %u", s.id, command);
        } else {
            Reply reply(*this, s, delay, status);
            it->second(request, reply);
        }
    } else {
        Log("session %d: dropping request %u", s.id, command);
    }
    // Queued after the answer with the same delay, so they follow it.
    for (int p : pushes) Push(s, static_cast<uint16_t>(p), delay);
    m_holding = 0;
}

// Group numbers count up, so the smallest one is the oldest: with groups 3 and 5 waiting, 3 goes
// and 5 stays.
void Server::Release() {
    int group = 0;
    for (const Pending& p : m_pending)
        if (p.heldGroup && (!group || p.heldGroup < group)) group = p.heldGroup;
    if (!group) {
        ++m_releases;
        Log("release: nothing held, the next held answer goes at once");
        return;
    }
    Log("release: the held answer goes");
    const int64_t now = NowMs();
    // The frames are only made due here. DueFrames, later in the same pass of Run, moves them to
    // the output in the order they were queued.
    for (Pending& p : m_pending) {
        if (p.heldGroup != group) continue;
        p.heldGroup = 0;
        p.due = now;
    }
}

// One read may bring several lines or part of one; an unfinished line stays in m_input until its
// newline arrives. Run calls this only after poll reports the descriptor, so the read does not
// hold up the sessions.
void Server::ReadInput() {
    char c[256];
    const ssize_t n = read(0, c, sizeof c);
    if (n <= 0) {
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) m_inputClosed = true;  // the parent is gone
        return;
    }
    m_input.append(c, static_cast<size_t>(n));
    size_t end;
    while ((end = m_input.find('\n')) != std::string::npos) {
        std::string line = m_input.substr(0, end);
        m_input.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        Rule r;
        if (line == "release") {
            Release();
        } else if (ParseRule(line, r)) {
            // Applies to requests handled from now on. No loop over the rules is running here, so
            // growing the vector is harmless.
            m_options.rules.push_back(r);
            Log("rule added: %s", line.c_str());
        } else {
            Log("cannot read rule \"%s\"", line.c_str());
        }
    }
}

void Server::ReadFrom(Session& s) {
    char buf[65536];
    for (;;) {
        const ssize_t n = recv(s.fd, buf, sizeof buf, 0);
        if (n > 0) {
            s.inBytes.append(buf, static_cast<size_t>(n));
            // Bounds how much one client can pile up per call. The rest stays in the socket and
            // poll reports it again.
            if (s.inBytes.size() > wire::kMaxPayload + 64) break;  // cut before reading more
            continue;
        }
        if (n == 0) {
            s.closing = true;
            Log("session %d: peer closed", s.id);
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            s.closing = true;
        }
        break;
    }
    for (;;) {
        bool more = false;
        SocketPacket* p = wire::CutFrame(s.inBytes, true, wire::Direction::ToServer, more);
        // The packet belongs to this loop, so a handler must not keep a reference to it after
        // returning.
        if (p) {
            Handle(s, *p);
            delete p;
        }
        // Once a rule stalls or closes the session, the frames still in inBytes are left
        // unhandled.
        if (!more || s.closing || s.stalled) break;
    }
}

void Server::FlushOut(Session& s) {
    while (!s.outBytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
        // would end the process.
        const ssize_t n = send(s.fd, s.outBytes.data(), s.outBytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            s.outBytes.erase(0, static_cast<size_t>(n));
            continue;
        }
        // The socket is full or the call was interrupted: the unsent bytes stay, and Run asks for
        // POLLOUT while there are any.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        s.closing = true;
        s.outBytes.clear();
        return;
    }
}

// Each pass reads input, then requests, then moves due frames, flushes, removes closing sessions
// and accepts new ones. Returns 1 only when poll fails for a reason other than a signal.
int Server::Run() {
    while (!m_stop) {
        std::vector<pollfd> fds;
        fds.push_back({m_listenFd, POLLIN, 0});
        if (m_options.watchStdin) fds.push_back({0, POLLIN, 0});
        // Entry 0 is the listener and entry 1 standard input when it is watched; sessions follow
        // in the order of m_sessions. With first at 2, entry 4 is m_sessions[2].
        const size_t first = fds.size();
        for (auto& s : m_sessions) {
            short events = s->stalled ? 0 : POLLIN;
            if (!s->outBytes.empty()) events |= POLLOUT;
            fds.push_back({s->fd, events, 0});
        }
        int timeout = -1;  // held frames wait for a release, not for a time
        int64_t due = INT64_MAX;
        for (const Pending& p : m_pending)
            if (!p.heldGroup) due = std::min(due, p.due);
        // A frame due at 5300 with the clock at 5250 gives a wait of 50; one already overdue gives
        // 0, because a negative timeout would wait without limit.
        if (due != INT64_MAX) timeout = static_cast<int>(std::max<int64_t>(0, due - NowMs()));
        const int rc = poll(fds.data(), fds.size(), timeout);
        // After an interrupting signal the pass carries on, and the loop condition then sees a
        // Stop made by the signal handler.
        if (rc < 0 && errno != EINTR) return 1;
        if (m_options.watchStdin && (fds[1].revents & (POLLIN | POLLHUP))) {
            ReadInput();
            if (m_inputClosed) break;
        }
        for (size_t i = first; i < fds.size(); ++i) {
            Session& s = *m_sessions[i - first];
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                if (!s.stalled) ReadFrom(s);
            }
        }
        DueFrames();
        // Output still buffered for a closing session is not sent. A failed flush sets closing,
        // and the sweep below removes that session in the same pass.
        for (auto& s : m_sessions)
            if (!s->closing) FlushOut(*s);
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            if ((*it)->closing) {
                Log("session %d: closed", (*it)->id);
                close((*it)->fd);
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
        // Accepting comes last because a session added or erased earlier would break the match
        // between fds and m_sessions.
        if (fds[0].revents & POLLIN) Accept();
    }
    return 0;
}

}  // namespace devserver
