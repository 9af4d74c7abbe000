// The road of every request of the main-menu scene: the send through the logic client with the connecting
// frame shown, the copy held for a retry when a send fails (with the send-failed box), the wait for the
// answer with its clock and the time-out box, the action that box's OK runs, and the call run once after
// the next refresh answer.
#pragma once
#include <cstdint>
#include <functional>

class CCConnectFrame;
class CCGameLayer;
class CCSendFailPopup;
class CCSendTimeOutPopup;
class MenuManger;
class SocketPacket;

class MenuRequestRoad {
public:
    static constexpr double kAnswerWaitMs = 30000;  // an awaited answer later than this times out

    // The wait for an answer: the answer dispatch asks it (IsAwaited) and ends it (EndWait).
    struct Wait {
        bool awaiting = false;
        uint64_t clock = 0;
        uint16_t command = 0;                // the command of the awaited request: its answer has the same
        std::function<void()> sendCallFunc;  // what the time-out box's OK runs
        bool callFuncPending = false;        // registered after the last run of sendCallFunc
    };

    // The boxes are made for `manager`, whose retry, logout and time-out action they call.
    explicit MenuRequestRoad(MenuManger* manager) : m_pManager(manager) {}
    ~MenuRequestRoad() { DeleteBoxes(); }
    MenuRequestRoad(const MenuRequestRoad&) = delete;
    MenuRequestRoad& operator=(const MenuRequestRoad&) = delete;

    void CreateConnectFrame(CCGameLayer* layer);
    void CreateSendFailPopup();  // once
    // Deletes the connecting frame, both boxes and the held packet.
    void DeleteBoxes();

    // The logic client's result code (1 queued, 2 written, 255 held for the re-login answer, negative on
    // failure). On failure a copy is held and the send-failed box shows.
    int SendPacket(SocketPacket* packet, bool await);
    void ResendFailPack();
    void SetSendFail(SocketPacket* copy);
    void OnTimeOut();
    void FixedUpdateSendFail();  // the send-failed box's frame
    void HideConnectPanel();
    bool IsConnectShown() const;

    void SetSendCallFunc(std::function<void()> call);
    // Runs the registered action; false when there is none.
    bool RunSendCallFunc();
    bool HasSendCallFunc() const { return static_cast<bool>(m_wait.sendCallFunc); }
    void SetRecvUpdataCallFunc(std::function<void()> call) { m_recvUpdataCallFunc = std::move(call); }
    void RecvUpdataCallFunc();

    bool IsAwaitingAnswer() const { return m_wait.awaiting; }
    // True when a request waits for its answer and `command` is that answer's.
    bool IsAwaited(uint16_t command) const { return m_wait.awaiting && command == m_wait.command; }
    // The awaited answer came: the wait ends, and its time-out action may never run for another request.
    void EndWait() {
        m_wait.awaiting = false;
        m_wait.sendCallFunc = nullptr;
        m_wait.callFuncPending = false;
    }
    uint64_t GetAnswerClock() const { return m_wait.clock; }
    const SocketPacket* GetHeldPacket() const { return m_pHeldPacket; }
    CCSendFailPopup* GetSendFailPopup() const { return m_pSendFailPopup; }
    CCSendTimeOutPopup* GetSendTimeOutPopup() const { return m_pSendTimeOutPopup; }

private:
    MenuManger* m_pManager;
    Wait m_wait;
    std::function<void()> m_recvUpdataCallFunc;
    CCConnectFrame* m_pConnectFrame = nullptr;
    CCSendFailPopup* m_pSendFailPopup = nullptr;
    CCSendTimeOutPopup* m_pSendTimeOutPopup = nullptr;
    SocketPacket* m_pHeldPacket = nullptr;
    bool m_bConnectShown = false;  // kept for a scene without a connecting frame (no shell)
};
