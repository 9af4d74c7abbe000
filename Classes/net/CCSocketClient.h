// One TCP connection to a server and the threads that serve it: a connect thread and, once connected, a
// receive-parse thread, a send thread and a work thread. The GL thread hands packets in and takes received
// ones out; closing a connection ends all of its threads before anything of it is freed.
#pragma once
#include <netinet/in.h>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "foundation/CCLockEx.h"
#include "foundation/CCSemaphore.h"
#include "net/ByteBuffer.h"
#include "net/SocketPacket.h"
#include "net/WireFrame.h"

class CCSocketClient {
public:
    // Connection states.
    static constexpr int kStateIdle = 0;
    static constexpr int kStateConnecting = 1;
    static constexpr int kStateConnected = 2;
    static constexpr int kStateFailed = -1;
    static constexpr int kStateLost = -2;

    // Results of Send.
    static constexpr int kSendQueued = 1;
    static constexpr int kSendWritten = 2;
    static constexpr int kSendHeld = 255;
    static constexpr int kSendReconnectFailed = -1;
    static constexpr int kSendLost = -2;
    static constexpr int kSendTimeOut = -3;

    static constexpr uint32_t kSendWaitMs = 10000;     // a waiting send gives up after this
    static constexpr uint32_t kSendLookMs = 66;        // and looks at the wait set this often
    static constexpr uint32_t kSettleMs = 1000;        // pause between starting the threads and reporting
    static constexpr uint32_t kConnectLimitMs = 8000;  // a TCP connect never blocks longer than this
    static constexpr uint32_t kLookupLimitMs = 5000;   // nor a name lookup
    static constexpr uint32_t kReadChunk = 65536;
    // What a connection holds for a game that is behind: read bytes not yet cut (room for two frames of the
    // largest size), and cut packets the GL thread has not taken. Past either the socket is left unread, so
    // the server's sending waits instead of the client's memory growing.
    static constexpr size_t kMaxRecvBytes =
        2 * (wire::kMaxPayload + 2 * wire::kMarkerBytes + wire::kLengthBytes);
    static constexpr size_t kMaxQueuedBytes = 2 * wire::kMaxPayload;
    static constexpr uint16_t kReloginCommand = 2;
    static constexpr const char* kProtocolVersion = "1.1.15";

    using ReconnectHook = int (*)(CCSocketClient* client, SocketPacket* packet);  // 255: the hook holds it
    using ReloginAnswerHook = void (*)(SocketPacket* answer);

    CCSocketClient();
    virtual ~CCSocketClient();
    CCSocketClient(const CCSocketClient&) = delete;
    CCSocketClient& operator=(const CCSocketClient&) = delete;

    bool Connect(const char* host, unsigned short port);
    int TryConnect();  // connects to the stored address on the calling thread: 1 connected, 0 not
    void UnConnect() { UnConnect(0, 0, 0); }
    void UnConnect(int work, int send, int recv);
    void CloseSocket();
    bool IsConnected() const { return m_state.load() == kStateConnected; }
    int GetConnectState() const { return m_state.load(); }
    void SetIsCheck(bool check) { m_bCheck.store(check); }
    bool GetIsCheck() const { return m_bCheck.load(); }

    // Takes ownership of the packet. Results: kSend* above.
    int Send(SocketPacket* packet, bool wait);
    // Keeps the packet until the re-login answer and queues the re-login request; returns kSendHeld.
    int SendWaitPack(SocketPacket* packet, const std::string& account);

    void SetReconnectHook(ReconnectHook hook) { m_reconnectHook = hook; }
    void SetReloginAnswerHook(ReloginAnswerHook hook) { m_reloginAnswerHook = hook; }
    ReloginAnswerHook GetReloginAnswerHook() const { return m_reloginAnswerHook; }

    const sockaddr_in& GetServerAddr() const { return m_serverAddr; }
    void SetServerAddr(const sockaddr_in& addr) { m_serverAddr = addr; }

    // The GL thread takes received packets here (front first); null when none. The caller owns the packet.
    SocketPacket* PopRecvPacket();

    // Observation of the queues and threads.
    size_t GetRecvQueueSize();
    size_t GetRecvQueueBytes();  // the bodies of the queued packets
    size_t GetSendQueueSize();
    size_t GetRecvBytesSize();
    int GetWorkRunFlag() const;
    int GetSendRunFlag() const;
    int GetRecvRunFlag() const;
    bool HasHeldPacket();

    // Check bytes over a covered byte sequence.
    static std::string AddCheckPackData(const ByteBuffer& covered);  // the 8 check bytes, fresh rules
    static signed char AddCheckPackData(const ByteBuffer& buf, signed char rule);
    static signed char AddCheck2PackData(const ByteBuffer& buf, signed char rule);
    // skip: the buffer is a length word and payload of a received frame whose bytes 6..13 are the check
    // bytes.
    static bool CheckPackData(const ByteBuffer& buf, signed char rule, signed char expected, bool skip);
    static bool Check2PackData(const ByteBuffer& buf, signed char rule, signed char expected, bool skip);
    static bool CheckPackData(const ByteBuffer& lengthAndPayload);
    static bool CheckData(const std::string& data, const std::string& sign);

private:
    struct Connection;
    struct QueuedPacket {
        SocketPacket* packet;
        uint64_t ticket;  // 0: nobody waits for the write
    };

    static void* ConnectThread(void* arg);
    static void* ClientRecvMsgThread(void* arg);
    static void* ClientSendMsgThread(void* arg);
    static void* ClientWorkThread(void* arg);

    int TryConnect(Connection* conn);
    void Run(Connection* conn);
    void RunSendMsg(Connection* conn);
    void PopSendPacket(Connection* conn);
    void RunRecvMsg(Connection* conn);
    void PushRecvPacket(Connection* conn);
    void QueueRecvPacket(SocketPacket* packet);
    static void Compact(Connection* conn);      // under the bytes lock: erases what was cut
    static bool WaitForRoom(Connection* conn);  // false when asked to stop meanwhile
    void HandleReloginAnswer(Connection* conn, SocketPacket* answer);
    int WriteAll(Connection* conn, const std::string& frame);  // 0 written, -2 took nothing, -3 error or stop
    int Recv(Connection* conn, std::string* out);
    void Lost(Connection* conn);  // this connection's link is gone
    static void RequestStop(Connection* conn);
    uint64_t Enqueue(SocketPacket* packet, bool wait);  // under the send-queue lock; the ticket or 0
    int WaitWritten(Connection* conn, uint64_t ticket, bool mayClose);
    void WakeWaiters();  // a write result or the connection state changed
    void DeleteQueues();

    sockaddr_in m_serverAddr{};
    std::atomic<int> m_state{kStateIdle};
    std::atomic<bool> m_bCheck{true};
    Connection* m_conn = nullptr;  // the current connection; replaced only after its threads have ended

    CCLockEx m_recvQueueLock;
    std::deque<SocketPacket*> m_recvQueue;
    size_t m_recvQueueBytes = 0;
    CCLockEx m_sendQueueLock;  // also guards the wait set and the held packet
    std::deque<QueuedPacket> m_sendQueue;
    std::map<uint64_t, int> m_waitSet;  // ticket -> 0 pending, kSendWritten, kSendLost
    uint64_t m_nextTicket = 1;
    uint64_t m_writingTicket = 0;  // the ticket of the packet the send thread is writing now
    // A waiting sender sleeps on this until a write result or the connection state changes (or a short step
    // passes, so that it keeps reading the tick clock for its limits).
    std::mutex m_waitMutex;
    std::condition_variable m_waitWake;
    uint64_t m_waitChanges = 0;             // under m_waitMutex
    SocketPacket* m_pWaitPacket = nullptr;  // the held packet

    ReconnectHook m_reconnectHook = nullptr;
    ReloginAnswerHook m_reloginAnswerHook = nullptr;
};

// Resolves a host name to its IPv4 address texts (never one containing "0.0.0.0").
std::set<std::string> GetIpFromDomainName(const std::string& host);
