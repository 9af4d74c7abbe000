/*
 * Runs one TCP connection with three socket threads: one reads bytes into recvBytes, one cuts them
 * into packets for the receive queue, one writes the queued requests. Semaphores hand work from
 * thread to thread, and a pipe wakes those blocked in poll. When the receive queue is full the
 * cutting pauses, and once the byte buffer is full too, so does the reading, until the game pops
 * packets. Send reconnects a lost link itself, and a hook may hold its packet until the re-login
 * answer releases it. UnConnect joins the threads, so it must not run on one of them.
 */
#include "net/CCSocketClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "net/WireFrame.h"

namespace {

constexpr uint16_t kTraceCommand = 46;  // its write result goes to the debug line file
constexpr uint16_t kLoginCommand = 1;
constexpr uint16_t kAccountCommand = 22;
constexpr int kStopPosts = 5;
constexpr useconds_t kWaitStepUs = 2000;
// After a hand-off or a read, the socket threads look for the next one this long (yielding the core in
// between) before they sleep: an answer over a near link comes within it, so the threads take it without
// being put to sleep and woken. It is longer than a round trip on a busy machine, where a sleep and a wake
// cost tens of microseconds each; a shorter look would let every hand-off of such a round trip sleep.
constexpr uint32_t kHandOffSpinUs = 1000;

// A name lookup on its own thread, so that a resolver that hangs cannot hold the caller beyond a limit.
struct LookupJob {
    // Guards the result fields; host is set before the thread starts and only read after that.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool ok = false;
    in_addr addr{};
    std::string host;
};

// The argument is a heap copy of the shared pointer. The thread takes its own share and deletes
// the copy, so the job stays alive for whichever of thread and caller finishes last, even when the
// caller has given up.
void* LookupThread(void* arg) {
    auto* holder = static_cast<std::shared_ptr<LookupJob>*>(arg);
    std::shared_ptr<LookupJob> job = *holder;
    delete holder;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const int rc = getaddrinfo(job->host.c_str(), nullptr, &hints, &result);
    in_addr addr{};
    bool ok = false;
    if (rc == 0 && result && result->ai_addr) {
        addr = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
        ok = true;
    }
    if (result) freeaddrinfo(result);
    // Locked only after the lookup, so that a slow resolver does not hold the mutex the caller
    // needs to wake from its timed wait.
    std::lock_guard<std::mutex> lock(job->mutex);
    job->ok = ok;
    job->addr = addr;
    job->finished = true;
    job->done.notify_all();
    return nullptr;
}

// Gives false for a null or empty host. Dotted IPv4 text is converted directly and needs no
// thread; a name is looked up with a limit of limitMs, and the first address found is taken.
bool Resolve(const char* host, in_addr& out, uint32_t limitMs) {
    if (!host || !*host) return false;
    if (inet_pton(AF_INET, host, &out) == 1) return true;
    auto job = std::make_shared<LookupJob>();
    job->host = host;
    pthread_t thread;
    auto* holder = new std::shared_ptr<LookupJob>(job);
    if (pthread_create(&thread, nullptr, LookupThread, holder) != 0) {
        // No thread has taken over the holder, so it is freed here.
        delete holder;
        return false;
    }
    pthread_detach(thread);
    std::unique_lock<std::mutex> lock(job->mutex);
    // The condition also covers a lookup that finished before the wait began. After a timeout the
    // detached thread runs on and leaves its result in the job, which its own share keeps alive.
    if (!job->done.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return job->finished; })) {
        engine::log("-- CCSocketClient::Connect: name lookup of %s took longer than %u ms", host, limitMs);
        return false;
    }
    out = job->addr;
    return job->ok;
}

// The frame as signed byte values, for the debug trace. The requests that carry the account (login,
// re-login, account check) show their length only; a long frame shows its first bytes.
void TraceFrame(uint16_t command, const std::string& frame) {
    constexpr size_t kShownBytes = 256;
    // The last kMarkerBytes of the frame are left out of the dump; the payload length leaves out
    // the other marker and the length field too. The subtractions are unsigned, so the frame must
    // hold at least these parts.
    const size_t shown = frame.size() - wire::kMarkerBytes;
    const int payload = static_cast<int>(frame.size() - 2 * wire::kMarkerBytes - wire::kLengthBytes);
    if (command == kLoginCommand || command == CCSocketClient::kReloginCommand ||
        command == kAccountCommand) {
        engine::trace("send packLen[%d] len[%d] opcode[%d] pack[(account request, not shown)]",
                      static_cast<int>(shown), payload, command);
        return;
    }
    const size_t count = shown < kShownBytes ? shown : kShownBytes;
    std::string bytes;
    // A value takes at most five characters, as in "-128 ", so this room covers the whole text
    // with its closing dots.
    bytes.reserve(count * 5 + 16);
    char num[8];
    for (size_t i = 0; i < count; ++i) {
        const int n = std::snprintf(num, sizeof num, "%d ", static_cast<signed char>(frame[i]));
        bytes.append(num, static_cast<size_t>(n));
    }
    if (count < shown) bytes += "...";
    engine::trace("send packLen[%d] len[%d] opcode[%d] pack[%s]", static_cast<int>(shown), payload, command,
                  bytes.c_str());
}

}  // namespace

// Everything one connection owns. Its threads get a pointer to it; it is freed only after all of them ended.
struct CCSocketClient::Connection {
    CCSocketClient* client = nullptr;
    sockaddr_in addr{};
    // Set by TryConnect before the socket threads start and closed by UnConnect after they have
    // ended, so the threads can use it without a lock.
    int fd = -1;
    int wake[2] = {-1, -1};  // readable once the connection is asked to stop
    // Goes from false to true once and stays there; a new attempt gets a new Connection.
    std::atomic<bool> stop{false};
    std::atomic<bool> dead{false};  // the link broke (peer closed, read or write failed)
    // The run flags: 1 while the thread runs, 0 when it is asked to leave, -1 when it has left or
    // was not started.
    std::atomic<int> runWork{-1};
    std::atomic<int> runSend{-1};
    std::atomic<int> runRecv{-1};
    // Posted when bytes have arrived and when the receive queue has room again; the parse thread
    // waits on it.
    CCSemaphore recvSem;
    CCSemaphore sendSem;
    pthread_t tConnect{}, tRecv{}, tSend{}, tWork{};
    // True for a thread that was really created and so has to be joined.
    bool hasConnect = false, hasRecv = false, hasSend = false, hasWork = false;
    CCLockEx bytesLock;     // guards the three below
    std::string recvBytes;  // read and not yet cut into frames, from cutOffset on
    size_t cutOffset = 0;   // bytes at the front already cut; erased in one go
    bool readPaused = false;
    CCSemaphore roomSem;       // posted when a paused work thread may read again
    bool parsePaused = false;  // guarded by the client's receive-queue lock
    std::unique_ptr<char[]> readChunk{new char[kReadChunk]};  // the work thread's reads land here first
};

CCSocketClient::CCSocketClient() = default;

CCSocketClient::~CCSocketClient() {
    // UnConnect returns early when there is no connection, so the queues are emptied once more
    // here. The held packet is in neither queue and needs its own delete.
    UnConnect();
    DeleteQueues();
    delete m_pWaitPacket;
    m_pWaitPacket = nullptr;
}

// Waits for the name lookup, then leaves the connecting to a thread. True means only that this
// thread was started; the outcome shows later in m_state. While a connection is being made or is
// up, the call changes nothing and gives false.
bool CCSocketClient::Connect(const char* host, unsigned short port) {
    const int state = m_state.load();
    if (state == kStateConnecting || state == kStateConnected) return false;
    // A lost connection still owns its threads and descriptors, which are released first.
    // UnConnect leaves the state idle, so connecting is stored after it.
    UnConnect();
    m_state.store(kStateConnecting);
    in_addr addr{};
    if (!Resolve(host, addr, kLookupLimitMs)) {
        engine::log("-- CCSocketClient::Connect: cannot resolve %s", host ? host : "(null)");
        m_state.store(kStateFailed);
        return false;
    }
    m_serverAddr = sockaddr_in{};
    m_serverAddr.sin_family = AF_INET;
    m_serverAddr.sin_port = htons(port);
    m_serverAddr.sin_addr = addr;

    auto* conn = new Connection;
    conn->client = this;
    conn->addr = m_serverAddr;
    // Non-blocking, so that the write in RequestStop cannot get stuck on a full pipe.
    if (pipe2(conn->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        delete conn;
        m_state.store(kStateFailed);
        return false;
    }
    m_conn = conn;
    if (pthread_create(&conn->tConnect, nullptr, ConnectThread, conn) != 0) {
        engine::log("-- CCSocketClient::Connect: cannot start the connect thread");
        // Frees conn through m_conn and sets the state to idle, which is why failed is stored
        // afterwards.
        UnConnect();
        m_state.store(kStateFailed);
        return false;
    }
    conn->hasConnect = true;
    return true;
}

void* CCSocketClient::ConnectThread(void* arg) {
    auto* conn = static_cast<Connection*>(arg);
    conn->client->TryConnect(conn);
    return nullptr;
}

// Reconnects on the calling thread to the address the last Connect stored, and gives 1 when
// connected, otherwise 0. Send uses it, so a send on a lost link can block for the connect limit
// and the pause that follows.
int CCSocketClient::TryConnect() {
    UnConnect();
    auto* conn = new Connection;
    conn->client = this;
    conn->addr = m_serverAddr;
    if (pipe2(conn->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        delete conn;
        m_state.store(kStateFailed);
        return 0;
    }
    m_conn = conn;
    return TryConnect(conn);
}

int CCSocketClient::TryConnect(Connection* conn) {
    // An address never set is no address: a connect to it would "succeed" without any peer.
    if (conn->addr.sin_family != AF_INET || conn->addr.sin_port == 0) {
        // After a stop request the state belongs to UnConnect, which has put it to idle; storing
        // failed would overwrite that.
        if (!conn->stop.load()) m_state.store(kStateFailed);
        return 0;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // O_NONBLOCK is added to the flags already set. The descriptor stays non-blocking afterwards:
    // Recv relies on this to find the socket empty, and WriteAll to wait where the wake pipe can
    // reach it.
    bool ok = fd >= 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK) == 0;
    if (ok && connect(fd, reinterpret_cast<const sockaddr*>(&conn->addr), sizeof conn->addr) != 0) {
        // EINPROGRESS is the normal start of a non-blocking connect; with another error the
        // attempt is over.
        ok = errno == EINPROGRESS;
        if (ok) {
            pollfd p[2] = {{fd, POLLOUT, 0}, {conn->wake[0], POLLIN, 0}};
            int rc;
            do {
                rc = poll(p, 2, static_cast<int>(kConnectLimitMs));
            } while (rc < 0 && errno == EINTR);
            int err = 0;
            socklen_t len = sizeof err;
            // A writable socket may also mean a refused connect, so SO_ERROR decides. A timeout
            // (rc 0) and a byte in the wake pipe count as failure.
            ok = rc > 0 && !(p[1].revents & POLLIN) &&
                 getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    if (!ok) {
        if (fd >= 0) close(fd);
        if (!conn->stop.load()) m_state.store(kStateFailed);
        return 0;
    }
    conn->fd = fd;
    // Set before the threads start, because a thread stores -1 when it leaves and a later store of
    // 1 would hide that.
    conn->runWork.store(1);
    conn->runSend.store(1);
    conn->runRecv.store(1);
    // A thread is started only if the one before it was, so hasWork alone tells whether all three
    // run.
    conn->hasRecv = pthread_create(&conn->tRecv, nullptr, ClientRecvMsgThread, conn) == 0;
    conn->hasSend = conn->hasRecv && pthread_create(&conn->tSend, nullptr, ClientSendMsgThread, conn) == 0;
    conn->hasWork = conn->hasSend && pthread_create(&conn->tWork, nullptr, ClientWorkThread, conn) == 0;
    if (!conn->hasWork) {
        engine::log("-- CCSocketClient::TryConnect: cannot start the socket threads");
        // The work thread does not exist here, so two joins are enough. The descriptor stays open
        // until UnConnect closes it along with the rest of conn.
        RequestStop(conn);
        if (conn->hasRecv) pthread_join(conn->tRecv, nullptr);
        if (conn->hasSend) pthread_join(conn->tSend, nullptr);
        conn->hasRecv = conn->hasSend = false;
        conn->runWork.store(-1);
        conn->runSend.store(-1);
        conn->runRecv.store(-1);
        m_state.store(kStateFailed);
        return 0;
    }
    // Give the threads their start before the connection is reported; a stop request cuts the pause short.
    pollfd p{conn->wake[0], POLLIN, 0};
    while (poll(&p, 1, static_cast<int>(clock_seam::Settle(kSettleMs))) < 0 && errno == EINTR) {
    }
    if (conn->stop.load()) return 0;
    m_state.store(kStateConnected);
    // Lost changes the state only from connected, so a link that broke earlier has left just its
    // dead flag. Looking at the flag after the store catches a break on either side of it.
    if (conn->dead.load()) {
        int expected = kStateConnected;
        m_state.compare_exchange_strong(expected, kStateLost);  // it died during the pause
        return 0;
    }
    return 1;
}

// May be called more than once. The flag is set before anything is woken, so a thread that wakes
// finds it. The byte is not read back out of the pipe, which keeps the pipe readable for each
// thread that polls it.
void CCSocketClient::RequestStop(Connection* conn) {
    conn->stop.store(true);
    if (conn->wake[1] >= 0) {
        const char b = 1;
        ssize_t n;
        do {
            n = write(conn->wake[1], &b, 1);
        } while (n < 0 && errno == EINTR);
    }
    // The pipe reaches the threads that sit in poll; these posts reach those asleep on a
    // semaphore.
    for (int i = 0; i < kStopPosts; ++i) {
        conn->recvSem.Post();
        conn->sendSem.Post();
        conn->roomSem.Post();
    }
}

// The order matters: the state goes to idle so that waiting senders give up, the threads are
// stopped and joined, and only then are the descriptors closed and the connection freed, as the
// threads use both to their end. The packet held for a re-login is not touched and outlives a
// reconnect.
void CCSocketClient::UnConnect(int work, int send, int recv) {
    Connection* conn = m_conn;
    if (m_state.load() == kStateIdle && !conn) return;
    m_state.store(kStateIdle);
    // The parse thread may itself be waiting in WaitWritten for a request sent again; it has to
    // leave there before it can be joined.
    WakeWaiters();
    if (conn) {
        auto ask = [](std::atomic<int>& flag, int value) {
            int current = flag.load();
            // A thread that has left keeps its -1: the exchange fails if the flag changed after it
            // was read.
            if (current != -1) flag.compare_exchange_strong(current, value);
        };
        ask(conn->runWork, work);
        ask(conn->runSend, send);
        ask(conn->runRecv, recv);
        RequestStop(conn);
        // The connect thread sets fd and the has-flags of the other threads, so they are final
        // only after this join.
        if (conn->hasConnect) pthread_join(conn->tConnect, nullptr);
        RequestStop(conn);  // the connect thread may have started the others after the first request
        if (conn->hasRecv) pthread_join(conn->tRecv, nullptr);
        if (conn->hasSend) pthread_join(conn->tSend, nullptr);
        if (conn->hasWork) pthread_join(conn->tWork, nullptr);
        conn->runWork.store(-1);
        conn->runSend.store(-1);
        conn->runRecv.store(-1);
        if (conn->fd >= 0) close(conn->fd);
        if (conn->wake[0] >= 0) close(conn->wake[0]);
        if (conn->wake[1] >= 0) close(conn->wake[1]);
        m_conn = nullptr;
        delete conn;
    }
    // The connect thread may have stored another state after the first store above, so idle is
    // stored again now that it has ended.
    m_state.store(kStateIdle);
    // Emptied after the joins, since the parse thread could still add packets before. Answers not
    // yet popped and requests not yet written are dropped with the connection.
    DeleteQueues();
}

void CCSocketClient::CloseSocket() {
    // The threads may be waiting on the descriptor: shut the link down and let UnConnect close it after them.
    if (m_conn && m_conn->fd >= 0) shutdown(m_conn->fd, SHUT_RDWR);
}

// Both queues own their packets. Clearing m_waitSet also tells a sender still waiting: it finds no
// entry for its ticket and reports the packet as lost.
void CCSocketClient::DeleteQueues() {
    m_recvQueueLock.Lock();
    for (SocketPacket* p : m_recvQueue) delete p;
    m_recvQueue.clear();
    m_recvQueueBytes = 0;
    m_recvQueueLock.UnLock();
    m_sendQueueLock.Lock();
    for (const QueuedPacket& q : m_sendQueue) delete q.packet;
    m_sendQueue.clear();
    m_waitSet.clear();
    m_sendQueueLock.UnLock();
}

// Ticket 0 means that nobody waits for the result, so the numbers handed out must not include 0.
// The wait entry starts at 0, not yet written, and is made under the same lock as the push, so the
// send thread cannot take the packet before the entry exists.
uint64_t CCSocketClient::Enqueue(SocketPacket* packet, bool wait) {
    m_sendQueueLock.Lock();
    const uint64_t ticket = wait ? m_nextTicket++ : 0;
    if (ticket) m_waitSet[ticket] = 0;
    m_sendQueue.push_back(QueuedPacket{packet, ticket});
    m_sendQueueLock.UnLock();
    return ticket;
}

// Takes over the packet whatever the outcome: it is queued, held by the hook, or deleted when the
// reconnect fails, so the caller must not use it afterwards. With wait set, the call blocks until
// the packet is written, the link is lost or kSendWaitMs has passed. It may close the connection
// and so must not run on a socket thread.
int CCSocketClient::Send(SocketPacket* packet, bool wait) {
    if (!packet) return kSendReconnectFailed;
    if (!IsConnected()) {
        // Requests still queued for the old link are dropped here and do not go out over the new
        // one.
        UnConnect();
        if (TryConnect() == 0 || !IsConnected()) {
            engine::log("-- CCSocketClient::Send: reconnect failed, command %d dropped",
                        packet->GetCommand());
            delete packet;
            return kSendReconnectFailed;
        }
        // On kSendHeld the hook has taken over the packet, as SendWaitPack does, so it must not be
        // queued here as well. With another answer it is sent as usual.
        if (m_reconnectHook && m_reconnectHook(this, packet) == kSendHeld) return kSendHeld;
    }
    Connection* conn = m_conn;
    const uint64_t ticket = Enqueue(packet, wait);
    conn->sendSem.Post();
    if (!wait) return kSendQueued;
    return WaitWritten(conn, ticket, true);
}

void CCSocketClient::WakeWaiters() {
    {
        // The count changes under the mutex, so a waiter that read the old count either sees the
        // new one before it sleeps or is woken; the notification cannot slip in between.
        std::lock_guard<std::mutex> lock(m_waitMutex);
        ++m_waitChanges;
    }
    m_waitWake.notify_all();
}

// Waits for the send thread to store a result for the ticket in m_waitSet, and removes the entry
// before it returns. The result is kSendWritten, kSendLost or kSendTimeOut. mayClose must be false
// on the connection's own threads.
int CCSocketClient::WaitWritten(Connection* conn, uint64_t ticket, bool mayClose) {
    const uint64_t start = QvoTimeUtil::GetTickCount();
    double nextLook = kSendLookMs;
    bool looked = false;
    uint64_t lookedAt = 0;  // the changes counted at the last look
    for (;;) {
        uint64_t changes;
        {
            std::lock_guard<std::mutex> lock(m_waitMutex);
            // Read before the set is looked at: a result stored in between changes the count, and
            // the wait at the end of the loop returns at once.
            changes = m_waitChanges;
        }
        const double elapsed = QvoTimeUtil::GetTickMinus(start);
        if (elapsed > kSendWaitMs) {
            m_sendQueueLock.Lock();
            // With the entry gone, a write result that comes later is ignored by PopSendPacket.
            m_waitSet.erase(ticket);
            m_sendQueueLock.UnLock();
            if (mayClose) {
                UnConnect();
            } else {
                // A connection's own thread cannot close it: mark it lost and stop it; the next send
                // reconnects.
                Lost(conn);
                RequestStop(conn);
            }
            return kSendTimeOut;
        }
        if (!IsConnected()) {
            // A packet written before the link went is reported as written. While the send thread is still
            // on it, its write result is yet to come: the peer may have closed right after reading it.
            m_sendQueueLock.Lock();
            auto it = m_waitSet.find(ticket);
            // An entry still at 0 whose ticket is being written keeps the loop going until a
            // result is stored or the time is up. A packet that has not left the queue is reported
            // as lost.
            const bool writing = m_writingTicket == ticket && it != m_waitSet.end() && it->second == 0;
            const int result = it != m_waitSet.end() && it->second == kSendWritten ? kSendWritten : kSendLost;
            if (!writing && it != m_waitSet.end()) m_waitSet.erase(it);
            m_sendQueueLock.UnLock();
            if (!writing) return result;
        } else if (!looked || changes != lookedAt || elapsed >= nextLook) {
            // A look at every 66 ms mark, and as soon as the send thread has reported a write (the first
            // look catches a write that came before the wait began).
            looked = true;
            // Marks already passed are skipped, not made up for: with a step of 66 ms and 150 ms
            // elapsed, nextLook goes from 66 to 198.
            lookedAt = changes;
            while (nextLook <= elapsed) nextLook += kSendLookMs;
            m_sendQueueLock.Lock();
            auto it = m_waitSet.find(ticket);
            // A missing entry means that DeleteQueues ran during the wait, so the packet is gone;
            // 0 means not written yet.
            const int result = it == m_waitSet.end() ? kSendLost : it->second;
            if (result != 0 && it != m_waitSet.end()) m_waitSet.erase(it);
            m_sendQueueLock.UnLock();
            if (result != 0) return result;
        }
        std::unique_lock<std::mutex> lock(m_waitMutex);
        // The wait ends after 2 ms even without a report, so that the time limit and a change of
        // state are noticed.
        m_waitWake.wait_for(lock, std::chrono::microseconds(kWaitStepUs),
                            [&] { return m_waitChanges != changes; });
    }
}

// Queues a re-login request and keeps the packet back until HandleReloginAnswer sends it. One
// packet can be held at a time: a different one held before is deleted, while the same pointer
// given again is kept.
int CCSocketClient::SendWaitPack(SocketPacket* packet, const std::string& account) {
    auto* relogin = new SocketPacket();
    relogin->SetCommand(kReloginCommand);
    *relogin << account << std::string(kProtocolVersion);
    m_sendQueueLock.Lock();
    if (m_pWaitPacket && m_pWaitPacket != packet) {
        engine::log("-- CCSocketClient::SendWaitPack: command %d was still held and is dropped",
                    m_pWaitPacket->GetCommand());
        delete m_pWaitPacket;
    }
    // Stored under the same lock as the push of the re-login, so its answer cannot come before the
    // packet is in place.
    m_pWaitPacket = packet;
    m_sendQueue.push_back(QueuedPacket{relogin, 0});
    m_sendQueueLock.UnLock();
    if (m_conn) m_conn->sendSem.Post();
    return kSendHeld;
}

void* CCSocketClient::ClientRecvMsgThread(void* arg) {
    auto* conn = static_cast<Connection*>(arg);
    conn->client->RunRecvMsg(conn);
    return nullptr;
}

void* CCSocketClient::ClientSendMsgThread(void* arg) {
    auto* conn = static_cast<Connection*>(arg);
    conn->client->RunSendMsg(conn);
    return nullptr;
}

void* CCSocketClient::ClientWorkThread(void* arg) {
    auto* conn = static_cast<Connection*>(arg);
    conn->client->Run(conn);
    return nullptr;
}

// Moves the state only from connected, so that a link still being set up or closed on purpose
// keeps its own state. TryConnect looks at dead for the first case.
void CCSocketClient::Lost(Connection* conn) {
    conn->dead.store(true);
    int expected = kStateConnected;
    m_state.compare_exchange_strong(expected, kStateLost);
    WakeWaiters();
}

bool CCSocketClient::WaitForRoom(Connection* conn) {
    for (;;) {
        conn->bytesLock.Lock();
        // Bytes before cutOffset are used up and only wait to be erased, so they do not count.
        // readPaused is set under the same lock as this test: Compact either makes room before it
        // or sees the flag and posts.
        const bool full = conn->recvBytes.size() - conn->cutOffset >= kMaxRecvBytes;
        conn->readPaused = full;
        conn->bytesLock.UnLock();
        if (!full) return true;
        conn->roomSem.Wait();
        if (conn->runWork.load() == 0 || conn->stop.load()) return false;
    }
}

// The reading thread: it sleeps in poll, appends what Recv brings to recvBytes and posts the parse
// thread. It ends on a stop, on the end of the stream or on an error, and marks the link lost
// unless it was asked to stop.
void CCSocketClient::Run(Connection* conn) {
    auto spinUntil = std::chrono::steady_clock::time_point::min();
    while (conn->runWork.load() != 0 && !conn->stop.load()) {
        if (!WaitForRoom(conn)) break;  // the parse thread is behind: leave the bytes in the socket
        pollfd p[2] = {{conn->fd, POLLIN, 0}, {conn->wake[0], POLLIN, 0}};
        // Shortly after a read the next bytes (the answer to a request just sent) are looked for without
        // sleeping; after that the wait blocks.
        const bool spinning = std::chrono::steady_clock::now() < spinUntil;
        // A timeout of 0 only looks; -1 sleeps until bytes or the wake byte arrive, so an idle
        // link takes no processor time.
        const int rc = poll(p, 2, spinning ? 0 : -1);
        if (rc < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (rc == 0) {
            sched_yield();  // others that share the core run meanwhile
            continue;
        }
        if (p[1].revents & POLLIN) break;
        // A hang-up or an error also leads to Recv, whose result tells what happened.
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        std::string local;
        const int result = Recv(conn, &local);
        // Bytes are handed on before the result is judged, so what the peer sent just before
        // closing still reaches the parse thread. Recv fills a local string, which keeps the lock
        // down to the append.
        if (!local.empty()) {
            conn->bytesLock.Lock();
            conn->recvBytes.append(local);
            conn->bytesLock.UnLock();
            conn->recvSem.Post();
            spinUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(kHandOffSpinUs);
        }
        if (result < 0) break;
    }
    conn->runWork.store(-1);
    if (!conn->stop.load()) Lost(conn);
    engine::log("------------客户端连接断开\n");
}

// Gives 0 when a full chunk was read and more may wait, 1 when the socket is empty for now, -1 at
// the end of the stream, -2 on a reset and -3 on another error. A negative result ends the
// reading, though out may still hold bytes.
int CCSocketClient::Recv(Connection* conn, std::string* out) {
    size_t total = 0;
    for (;;) {
        // Into a buffer of its own, so that only the bytes read are copied (not a whole chunk cleared first).
        const ssize_t n = recv(conn->fd, conn->readChunk.get(), kReadChunk, 0);
        if (n > 0) {
            out->append(conn->readChunk.get(), static_cast<size_t>(n));
            total += static_cast<size_t>(n);
            // Stopping after a chunk lets the caller hand the bytes on and test for room again
            // before it reads more.
            if (total >= kReadChunk) return 0;
            // A read that did not fill the chunk took everything the socket held: no more for now.
            if (static_cast<size_t>(n) < kReadChunk) return 1;
            continue;
        }
        if (n == 0) return -1;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 1;
        return errno == ECONNRESET ? -2 : -3;
    }
}

// The parsing thread. One pass cuts all whole frames it can, so several posts may be served by a
// single pass, and a post left over just finds nothing to do.
void CCSocketClient::RunRecvMsg(Connection* conn) {
    for (;;) {
        conn->recvSem.WaitSpinning(kHandOffSpinUs);
        if (conn->runRecv.load() == 0 || conn->stop.load()) break;
        PushRecvPacket(conn);
    }
    conn->runRecv.store(-1);
}

// The caller must hold bytesLock. Drops the bytes already cut and lets a paused reader go on once
// the rest is below kMaxRecvBytes; clearing readPaused gives one post for one pause.
void CCSocketClient::Compact(Connection* conn) {
    conn->recvBytes.erase(0, conn->cutOffset);
    conn->cutOffset = 0;
    if (conn->readPaused && conn->recvBytes.size() < kMaxRecvBytes) {
        conn->readPaused = false;
        conn->roomSem.Post();
    }
}

void CCSocketClient::QueueRecvPacket(SocketPacket* packet) {
    m_recvQueueLock.Lock();
    m_recvQueue.push_back(packet);
    // Kept in step with the queue under its lock. PopRecvPacket subtracts size() again, so a
    // packet must not change its size while it is queued.
    m_recvQueueBytes += packet->size();
    m_recvQueueLock.UnLock();
}

// Cuts one frame per turn, parses it and queues the packet, until no whole frame is left, a stop
// is asked or the game is too far behind. When nothing was taken, more tells whether another turn
// can still find a frame.
void CCSocketClient::PushRecvPacket(Connection* conn) {
    const bool check = m_bCheck.load();
    for (;;) {
        if (conn->stop.load()) return;
        // The game takes one packet per frame: while it is this far behind, cut nothing more. PopRecvPacket
        // wakes this thread again.
        m_recvQueueLock.Lock();
        const bool behind = m_recvQueueBytes >= kMaxQueuedBytes;
        // Set under the same lock as the test, so PopRecvPacket cannot make room in between
        // without seeing that this thread needs a wake-up.
        conn->parsePaused = behind;
        m_recvQueueLock.UnLock();
        if (behind) return;
        std::string payload;
        bool more = false;
        conn->bytesLock.Lock();
        const bool taken = wire::TakeFrame(conn->recvBytes, conn->cutOffset, payload, check,
                                           wire::Direction::ToClient, more);
        // Erasing moves the rest of the string, so it waits until nothing more can be cut or half
        // of the bytes are used: with 600 of 1000 bytes cut it is done, with 400 it is put off
        // while more frames follow.
        if (!more || conn->cutOffset * 2 >= conn->recvBytes.size()) Compact(conn);
        conn->bytesLock.UnLock();
        if (!taken) {
            if (more) continue;
            return;
        }
        // The payload is a copy, so parsing needs no lock and the reading thread is not held up. A
        // frame that gives no packet is skipped and the next one tried.
        SocketPacket* packet = wire::ParseFrame(payload, check, wire::Direction::ToClient);
        if (!packet) continue;
        const uint16_t command = packet->GetCommand();
        if (command >= wire::kFirstDroppedCommand) {
            delete packet;
            continue;
        }
        if (command == kReloginCommand) {
            HandleReloginAnswer(conn, packet);
            continue;
        }
        engine::trace("CCSocketClient::PushRecvPacket: opcode = %d", command);
        QueueRecvPacket(packet);
    }
}

// Runs on the parse thread. An empty answer reads as status 0 and counts as refused; then the
// answer is deleted here and does not reach the game, while the held packet stays where it is.
void CCSocketClient::HandleReloginAnswer(Connection* conn, SocketPacket* answer) {
    unsigned char status = 0;
    *answer >> status;
    if (status == 0) {
        engine::log("-- CCSocketClient::PushRecvPacket: re-login refused, the held request stays unsent");
        delete answer;
        return;
    }
    // The game may pop and delete the answer from now on, so it is not used below. Its read
    // position is already past the status byte.
    QueueRecvPacket(answer);
    // The held packet goes to the send queue exactly once; from here on the queue owns it.
    m_sendQueueLock.Lock();
    SocketPacket* held = m_pWaitPacket;
    m_pWaitPacket = nullptr;
    uint64_t ticket = 0;
    if (held) {
        ticket = m_nextTicket++;
        m_waitSet[ticket] = 0;
        m_sendQueue.push_back(QueuedPacket{held, ticket});
    }
    m_sendQueueLock.UnLock();
    if (!held) return;
    conn->sendSem.Post();
    // This is one of the connection's own threads, which cannot join itself, hence false. No
    // further frames are cut while it waits.
    const int result = WaitWritten(conn, ticket, false);
    engine::log("-- CCSocketClient::PushRecvPacket: held request sent again, result %d", result);
}

// The writing thread. A queued request brings one post and a pass writes at most one packet, so
// requests go out one at a time in queue order.
void CCSocketClient::RunSendMsg(Connection* conn) {
    for (;;) {
        conn->sendSem.WaitSpinning(kHandOffSpinUs);
        if (conn->runSend.load() == 0 || conn->stop.load()) break;
        PopSendPacket(conn);
    }
    conn->runSend.store(-1);
}

void CCSocketClient::PopSendPacket(Connection* conn) {
    m_sendQueueLock.Lock();
    if (m_sendQueue.empty()) {
        m_sendQueueLock.UnLock();
        return;
    }
    const QueuedPacket item = m_sendQueue.front();
    m_sendQueue.pop_front();
    // Set under the same lock as the removal from the queue, so WaitWritten can tell a packet
    // being written from one that was dropped.
    m_writingTicket = item.ticket;
    m_sendQueueLock.UnLock();

    SocketPacket* packet = item.packet;
    engine::trace("send link_opcode = %d opcode = %d", packet->GetModule(), packet->GetCommand());
    // Read once per frame, so that the salt and the frame go by the same value even if the flag is
    // switched meanwhile.
    const bool check = m_bCheck.load();
    const std::string frame =
        wire::BuildRequestFrame(*packet, check, check ? wire::DrawSalt() : wire::FrameSalt());
    if (check && engine::DebugTraceOn()) TraceFrame(packet->GetCommand(), frame);
    const int result = WriteAll(conn, frame);
    if (packet->GetCommand() == kTraceCommand) {
        char text[96];
        std::snprintf(text, sizeof text, "CCSocketClient::PopSendPacket : select ret = %d | ", result);
        SaveTestFile(text);
        engine::log("%s", text);
    }
    m_sendQueueLock.Lock();
    if (item.ticket) {
        auto it = m_waitSet.find(item.ticket);
        // The entry may be gone when the waiter has timed out or the queues were emptied; the
        // result is then dropped.
        if (it != m_waitSet.end()) it->second = result < 0 ? kSendLost : kSendWritten;
    }
    m_writingTicket = 0;
    m_sendQueueLock.UnLock();
    // Comes after the result is stored: a waiter woken by the lost link must find it there.
    if (result < 0) Lost(conn);
    if (item.ticket) WakeWaiters();
    delete packet;
}

// Gives 0 once the socket has accepted all bytes, which does not mean that the peer has read them.
// A send may take part of the frame; done marks where the next one goes on.
int CCSocketClient::WriteAll(Connection* conn, const std::string& frame) {
    size_t done = 0;
    while (done < frame.size()) {
        // MSG_NOSIGNAL makes a broken link come back as an error; without it SIGPIPE would end the
        // process by default.
        const ssize_t n = send(conn->fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n == 0) return -2;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -3;
        pollfd p[2] = {{conn->fd, POLLOUT, 0}, {conn->wake[0], POLLIN, 0}};
        // The wait for room in the socket has no limit of its own; a stop request ends it through
        // the wake pipe.
        const int rc = poll(p, 2, -1);
        if (rc < 0 && errno != EINTR) return -3;
        if (p[1].revents & POLLIN) return -3;  // the connection is being closed
    }
    return 0;
}

// Gives the oldest packet, which the caller then owns, or null when there is none.
SocketPacket* CCSocketClient::PopRecvPacket() {
    Connection* conn = m_conn;
    bool wake = false;
    m_recvQueueLock.Lock();
    SocketPacket* packet = nullptr;
    if (!m_recvQueue.empty()) {
        packet = m_recvQueue.front();
        m_recvQueue.pop_front();
        m_recvQueueBytes -= packet->size();
    }
    // The pause ends here, once the queued bytes are below the limit. The flag is cleared so that
    // one pause gets one post, which is made after the lock is released.
    if (conn && conn->parsePaused && m_recvQueueBytes < kMaxQueuedBytes) {
        conn->parsePaused = false;
        wake = true;
    }
    m_recvQueueLock.UnLock();
    if (wake) conn->recvSem.Post();
    return packet;
}

size_t CCSocketClient::GetRecvQueueSize() {
    m_recvQueueLock.Lock();
    const size_t n = m_recvQueue.size();
    m_recvQueueLock.UnLock();
    return n;
}

size_t CCSocketClient::GetSendQueueSize() {
    m_sendQueueLock.Lock();
    const size_t n = m_sendQueue.size();
    m_sendQueueLock.UnLock();
    return n;
}

size_t CCSocketClient::GetRecvQueueBytes() {
    m_recvQueueLock.Lock();
    const size_t n = m_recvQueueBytes;
    m_recvQueueLock.UnLock();
    return n;
}

// Counts only the bytes not yet cut into frames. m_conn is read without a lock, so the call
// belongs on the thread that connects and closes.
size_t CCSocketClient::GetRecvBytesSize() {
    if (!m_conn) return 0;
    m_conn->bytesLock.Lock();
    const size_t n = m_conn->recvBytes.size() - m_conn->cutOffset;
    m_conn->bytesLock.UnLock();
    return n;
}

// -1 stands for no connection as well as for a thread that has left.
int CCSocketClient::GetWorkRunFlag() const {
    return m_conn ? m_conn->runWork.load() : -1;
}
int CCSocketClient::GetSendRunFlag() const {
    return m_conn ? m_conn->runSend.load() : -1;
}
int CCSocketClient::GetRecvRunFlag() const {
    return m_conn ? m_conn->runRecv.load() : -1;
}

bool CCSocketClient::HasHeldPacket() {
    // The held packet is guarded by the send-queue lock, as the parse thread moves it from there
    // to the queue.
    m_sendQueueLock.Lock();
    const bool held = m_pWaitPacket != nullptr;
    m_sendQueueLock.UnLock();
    return held;
}

// ---- check bytes ----

namespace {
// Gives the bytes a digest covers. With skip, the check bytes behind the first 6 are left out: a
// buffer of 6 + kCheckBytes + 10 bytes gives 16. One too short to hold them gives at most its
// first 6.
std::string CoveredOf(const ByteBuffer& buf, bool skip) {
    const auto* p = reinterpret_cast<const char*>(buf.contents());
    if (!skip) return std::string(p, buf.size());
    if (buf.size() < 6 + wire::kCheckBytes) return std::string(p, buf.size() < 6 ? buf.size() : 6);
    std::string covered(p, 6);
    covered.append(p + 6 + wire::kCheckBytes, buf.size() - 6 - wire::kCheckBytes);
    return covered;
}
const uint8_t* U8(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}
}  // namespace

// Draws a new salt on each call and returns kCheckBytes raw bytes, which may include zeros, so the
// length must come from the string and not from a terminator.
std::string CCSocketClient::AddCheckPackData(const ByteBuffer& covered) {
    const wire::FrameSalt salt = wire::DrawSalt();
    uint8_t out[wire::kCheckBytes];
    wire::MakeCheckBytes(covered.contents(), covered.size(), salt.ruleA, salt.ruleB, out);
    return std::string(reinterpret_cast<const char*>(out), wire::kCheckBytes);
}

// Gives a single digest byte under a rule the caller picks; CheckPackData with the same rule and
// skip off compares against it. AddCheck2PackData and Check2PackData do the same with the other
// digest family.
signed char CCSocketClient::AddCheckPackData(const ByteBuffer& buf, signed char rule) {
    return wire::Digest(wire::Family::A, buf.contents(), buf.size(), rule);
}

signed char CCSocketClient::AddCheck2PackData(const ByteBuffer& buf, signed char rule) {
    return wire::Digest(wire::Family::B, buf.contents(), buf.size(), rule);
}

bool CCSocketClient::CheckPackData(const ByteBuffer& buf, signed char rule, signed char expected, bool skip) {
    const std::string covered = CoveredOf(buf, skip);
    return wire::Digest(wire::Family::A, U8(covered), covered.size(), rule) == expected;
}

bool CCSocketClient::Check2PackData(const ByteBuffer& buf, signed char rule, signed char expected,
                                    bool skip) {
    const std::string covered = CoveredOf(buf, skip);
    return wire::Digest(wire::Family::B, U8(covered), covered.size(), rule) == expected;
}

bool CCSocketClient::CheckPackData(const ByteBuffer& lengthAndPayload) {
    // The check bytes are read from position 6 on, so a buffer that ends before them is refused
    // first.
    if (lengthAndPayload.size() < 6 + wire::kCheckBytes) return false;
    const std::string covered = CoveredOf(lengthAndPayload, true);
    return wire::VerifyCheckBytes(U8(covered), covered.size(), lengthAndPayload.contents() + 6);
}

bool CCSocketClient::CheckData(const std::string& data, const std::string& sign) {
    if (sign.size() < wire::kCheckBytes) return false;  // no check bytes to compare with
    std::string covered = data;
    // The digest runs over the text and one zero byte, so "ab" is checked as three bytes; the sign
    // must have been made over that zero as well.
    covered.push_back('\0');
    return wire::VerifyCheckBytes(U8(covered), covered.size(), U8(sign));
}

// Blocks until the resolver answers, without the limit Resolve has, and gives an empty set on
// failure. The set merges repeats, which are usual here because the hints name no socket type.
std::set<std::string> GetIpFromDomainName(const std::string& host) {
    std::set<std::string> out;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0) {
        std::printf("Can't get address info! error code = %d\n", rc);
        return out;
    }
    int index = 0;
    for (addrinfo* a = result; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {0};
        // The hints ask for AF_INET, so the cast to sockaddr_in fits each entry.
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
        if (std::strstr(text, "0.0.0.0")) continue;
        // The number counts printed lines, repeats included, so it can end up higher than the size
        // of the set.
        std::printf("%2d. IP=%s\n", ++index, text);
        out.insert(text);
    }
    freeaddrinfo(result);
    return out;
}
