// The broadcast messages: the server's messages (command 42) first, each as soon as the line is free;
// otherwise six local messages in turn, the next one 120 s after the previous play ended.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct MarqueeMsg;

// The notice type of a message or of one of its arguments: 1 a local message, 2 a server message or an
// argument that is a language key; as an argument's colour, 0 red, 1 green, 2 yellow, any other white.
enum ENoticeType : int { kNoticeRed = 0, kNoticeLocal = 1, kNoticeServer = 2 };

struct MarqueeLocalMsg {
    std::string m_strKey;
    int m_nType = kNoticeLocal;
};

struct MarqueeNetMsg {
    std::string m_strKey;
    int m_nType = kNoticeServer;
    std::vector<std::string> m_vArgs;
    std::vector<ENoticeType> m_vArgTypes;  // may be shorter than the arguments (the wire counts each)
};

struct MarqueeMsgInfo {
    std::string m_strKey;
    int m_nType = 0;
};

class MarqueeInfoManager {
public:
    static constexpr int kLocalMsgCount = 6;
    static constexpr double kLocalGapMs = 120000;  // from the end of a play to the next local message
    static constexpr float kScrollSeconds = 7;     // one pass of a message over the line
    static constexpr int kScrollTimes = 1;

    // Play states.
    static constexpr int kIdle = 0;
    static constexpr int kPlayingLocal = 1;
    static constexpr int kPlayingServer = 2;

    static MarqueeInfoManager* Instance();
    void Reset();  // tests: as made, with no local message

    void InitLocalMsg();  // "BreakingNewsWord_01" to "BreakingNewsWord_06", each a local message
    // Queues a copy (notice type 2) of a server message; one without a text key is ignored.
    void AddServerMsg(const MarqueeNetMsg& message);
    // The next message: the oldest server message (taken out of the queue; state 2), else the local message
    // at the current index (state 1). Either way the local timer stops.
    void PopMsg(MarqueeMsgInfo& info, MarqueeNetMsg& message);
    // The line finished its message: without a waiting server message the next local one is due (after the
    // sixth, the first again) once the wait, restarted now, has passed.
    void PlayEnd();
    // True, and the timer stopped, once more than 120000 ms have passed since it started.
    bool UpdateTime();
    void NextLoaclMsg();

    // One frame of the broadcast queue while the line is idle: the segments of the message to run now
    // (true), or false when nothing plays this frame (a message is playing, or the local wait still runs).
    bool NextSegments(std::vector<MarqueeMsg>& segments);

    unsigned GetPlayEndCount() const { return m_uPlayEnds; }
    const std::vector<MarqueeLocalMsg>& GetLocalMsgs() const { return m_localMsgs; }
    int GetLocalIndex() const { return m_nLocalIndex; }
    int GetPlayState() const { return m_nPlayState; }
    bool IsTimerRunning() const { return m_uStartTick != 0; }
    size_t GetServerMsgCount() const { return m_netMsgs.size(); }

private:
    MarqueeInfoManager() = default;

    uint64_t m_uStartTick = 0;  // local-message timer; 0 while not running
    int m_nLocalIndex = 0;
    int m_nPlayState = kIdle;
    std::vector<MarqueeLocalMsg> m_localMsgs;
    std::deque<std::unique_ptr<MarqueeNetMsg>> m_netMsgs;
    unsigned m_uPlayEnds = 0;
};
