// The broadcast messages: server messages first, otherwise six local messages in turn.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

enum ENoticeType { kNoticeLocal = 1, kNoticeServer = 2 };

struct MarqueeLocalMsg {
    std::string m_strKey;
    int m_nType = kNoticeLocal;
};

struct MarqueeNetMsg {
    std::string m_strKey;
    int m_nType = kNoticeServer;
    std::vector<std::string> m_vArgs;
    std::vector<ENoticeType> m_vArgTypes;
};

class MarqueeInfoManager {
public:
    static constexpr int kLocalMsgCount = 6;

    static MarqueeInfoManager* Instance();
    void InitLocalMsg();  // "BreakingNewsWord_01" to "BreakingNewsWord_06", each a local message

    // The marquee line finished its message: without a waiting server message the next local one is due
    // (after the sixth, the first again) once the wait, restarted now, has passed.
    void PlayEnd();
    unsigned GetPlayEndCount() const { return m_uPlayEnds; }

    const std::vector<MarqueeLocalMsg>& GetLocalMsgs() const { return m_localMsgs; }
    int GetLocalIndex() const { return m_nLocalIndex; }
    int GetPlayState() const { return m_nPlayState; }

private:
    MarqueeInfoManager() = default;

    uint64_t m_uStartTick = 0;  // local-message timer; 0 while not running
    int m_nLocalIndex = 0;
    int m_nPlayState = 0;  // 0 idle, 1 playing a local message, 2 playing a server message
    std::vector<MarqueeLocalMsg> m_localMsgs;
    unsigned m_uPlayEnds = 0;
    std::deque<std::unique_ptr<MarqueeNetMsg>> m_netMsgs;
};
