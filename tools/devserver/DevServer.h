// A local game server for development and end-to-end tests: loopback only, the game's framed protocol with
// check bytes, answers from a small state it keeps, and scripted misbehaviour (delay, drop, close, stall,
// pushes).
#pragma once
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DevState.h"
#include "net/ByteBuffer.h"
#include "net/SocketPacket.h"

namespace devserver {

// What the server does when a request of one command arrives (or, for kOnConnect, when a client connects).
struct Rule {
    static constexpr int kOnConnect = -1;
    enum class Action { Delay, Drop, Close, Stall, Push, Status, Hangup, Hold };
    int trigger = 0;  // a command number or kOnConnect
    Action action = Action::Drop;
    int value = 0;      // milliseconds, push command or status byte
    bool once = false;  // applies to the first matching request only
    bool used = false;
};
// "22 delay 300", "connect push 3", "2 status 0", "5 close once", "connect hangup 200" (close 200 ms later),
// "1 hold" (the answer and pushes wait for a "release" line on standard input); false for a line it cannot
// read.
bool ParseRule(const std::string& line, Rule& out);

class Server;

// One client connection.
struct Session {
    int fd = -1;
    int id = 0;
    std::string inBytes;
    std::string outBytes;
    bool stalled = false;  // stopped reading: the client's writes back up
    bool closing = false;
};

// What a handler sees of the request it answers.
class Reply {
public:
    Reply(Server& server, Session& session, int delayMs, int statusOverride)
        : m_server(server), m_session(session), m_delayMs(delayMs), m_status(statusOverride) {}
    // The status byte to answer with: the scripted one when a rule sets it, else the handler's own.
    uint8_t Status(uint8_t normal) const { return m_status >= 0 ? static_cast<uint8_t>(m_status) : normal; }
    void Send(uint16_t command, const ByteBuffer& body);
    DevState& State();
    void Note(const std::string& text);  // a line of the server's log, under the session

private:
    Server& m_server;
    Session& m_session;
    int m_delayMs;
    int m_status;
};

using Handler = std::function<void(SocketPacket& request, Reply& reply)>;

// Handlers register themselves by command, one file per group of commands. A command registered twice
// ends the program at start: which of the two would answer depends on the link order.
std::map<uint16_t, Handler>& Handlers();
struct HandlerRegistrar {
    HandlerRegistrar(uint16_t command, Handler handler);
};

// Bodies of pushes, by command; a push without a builder has an empty body. A builder may change the state
// (a pushed general joins the bag), so that later answers show it.
using PushBuilder = std::function<void(DevState& state, ByteBuffer& body)>;
std::map<uint16_t, PushBuilder>& PushBuilders();
struct PushRegistrar {
    PushRegistrar(uint16_t command, PushBuilder builder);
};

struct Options {
    uint16_t port = 0;  // 0: any free port
    std::string portFile;
    std::vector<Rule> rules;
    int rcvbuf = 0;  // when set, the receive buffer size of accepted connections
    // End when standard input closes (the parent went away); each line read is a rule to add, or "release".
    bool watchStdin = false;
    bool quiet = false;
    bool noCharacter = false;   // the sample account has no character yet
    bool firstBattle = false;   // the sample account's first battle is still to be played
    bool dumpRequests = false;  // each request's body in hex on its log line (it shows the accounts)
    int experience = -1;        // when set, the sample account's experience at start
    // Stage grades of the sample account at start, by stage number; grade 0 removes the stage's record
    // (not cleared yet), grade 4 lets it be swept.
    std::map<int, int> stageGrades;
};

class Server {
public:
    explicit Server(Options options);
    ~Server();
    bool Listen();  // binds 127.0.0.1 only
    uint16_t Port() const { return m_port; }
    int Run();  // until stopped or standard input closes
    void Stop() { m_stop = 1; }

    void Queue(Session& session, std::string frame, int delayMs);
    DevState& State() { return m_state; }
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    struct Pending {
        int64_t due;
        int sessionId;
        std::string frame;
        bool hangup;        // close the session instead of sending
        int heldGroup = 0;  // the held request it answers, until released; 0: not held
    };
    void Accept();
    void ReadFrom(Session& s);
    void Handle(Session& s, SocketPacket& request);
    void FlushOut(Session& s);
    void DueFrames();
    void Push(Session& s, uint16_t command, int delayMs);
    Session* Find(int id);
    void ReadInput();  // the lines the parent writes to standard input; false when it closed
    void Release();    // lets the oldest held request's frames go, or the next one to be held
    bool m_inputClosed = false;
    std::string m_input;
    int m_holding = 0;  // while a held request is handled: its group
    int m_nextGroup = 1;
    int m_releases = 0;  // releases given before anything was held

    Options m_options;
    int m_listenFd = -1;
    uint16_t m_port = 0;
    volatile sig_atomic_t m_stop = 0;
    int m_nextId = 1;
    std::vector<std::unique_ptr<Session>> m_sessions;
    std::vector<Pending> m_pending;
    DevState m_state;
};

int64_t NowMs();

}  // namespace devserver
