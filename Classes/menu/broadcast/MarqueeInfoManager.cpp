/*
 * Decides which broadcast message the marquee line runs next and when. NextSegments is polled each
 * frame: once idle it pops a message, marks the line as playing and has MarqueeParse cut it into
 * pieces. The line's end callback then reaches PlayEnd, which frees the line and may start the
 * local wait. The play state and the start tick together hold back the next message.
 */
#include "menu/broadcast/MarqueeInfoManager.h"

#include "foundation/QvoTimeUtil.h"
#include "menu/broadcast/MarqueeParse.h"
#include "ui/views/MarqueeNode.h"

namespace {
const char kLocalKeyPrefix[] = "BreakingNewsWord_0";

// A running timer never reads 0, which means stopped.
uint64_t TimerStart() {
    const uint64_t now = QvoTimeUtil::GetTickCount();
    return now == 0 ? 1 : now;
}
}  // namespace

MarqueeInfoManager* MarqueeInfoManager::Instance() {
    static MarqueeInfoManager* instance = [] {
        // The callback calls Instance() itself, so it must not run before this initialiser has
        // finished.
        MarqueeNode::SetEndCallback([] { Instance()->PlayEnd(); });
        return new MarqueeInfoManager();
    }();
    return instance;
}

void MarqueeInfoManager::Reset() {
    m_uStartTick = 0;
    m_nLocalIndex = 0;
    m_nPlayState = kIdle;
    m_localMsgs.clear();
    m_netMsgs.clear();
    m_uPlayEnds = 0;
}

void MarqueeInfoManager::InitLocalMsg() {
    m_localMsgs.clear();
    for (int i = 1; i <= kLocalMsgCount; ++i) {
        MarqueeLocalMsg msg;
        msg.m_strKey = kLocalKeyPrefix + std::to_string(i);
        msg.m_nType = kNoticeLocal;
        m_localMsgs.push_back(msg);
    }
}

void MarqueeInfoManager::AddServerMsg(const MarqueeNetMsg& message) {
    if (message.m_strKey.empty()) return;
    auto copy = std::make_unique<MarqueeNetMsg>(message);
    copy->m_nType = kNoticeServer;
    m_netMsgs.push_back(std::move(copy));
}

void MarqueeInfoManager::PopMsg(MarqueeMsgInfo& info, MarqueeNetMsg& message) {
    m_uStartTick = 0;
    if (!m_netMsgs.empty()) {
        // Copied before pop_front, which destroys the queued message.
        message = *m_netMsgs.front();
        m_netMsgs.pop_front();
        info.m_strKey = message.m_strKey;
        info.m_nType = message.m_nType;
        m_nPlayState = kPlayingServer;
        return;
    }
    message = MarqueeNetMsg();
    // With no local messages loaded the key stays empty, yet the state still becomes playing.
    if (m_nLocalIndex >= 0 && m_nLocalIndex < static_cast<int>(m_localMsgs.size())) {
        info.m_strKey = m_localMsgs[m_nLocalIndex].m_strKey;
    } else {
        info.m_strKey.clear();
    }
    info.m_nType = kNoticeLocal;
    message.m_strKey = info.m_strKey;
    message.m_nType = kNoticeLocal;
    m_nPlayState = kPlayingLocal;
}

void MarqueeInfoManager::PlayEnd() {
    ++m_uPlayEnds;
    // While a server message waits, the local index and timer stay untouched, so that message can
    // run on the next frame.
    if (m_netMsgs.empty()) NextLoaclMsg();
    m_nPlayState = kIdle;
}

// Call only while the timer runs, since 0 means stopped. Exactly 120000 ms is still too early;
// 120001 ends the wait.
bool MarqueeInfoManager::UpdateTime() {
    if (QvoTimeUtil::GetTickMinus(m_uStartTick) <= kLocalGapMs) return false;
    m_uStartTick = 0;
    return true;
}

void MarqueeInfoManager::NextLoaclMsg() {
    // Index 4 goes to 5, and 5 goes back to 0.
    m_nLocalIndex = m_nLocalIndex + 1 >= kLocalMsgCount ? 0 : m_nLocalIndex + 1;
    m_uStartTick = TimerStart();
}

bool MarqueeInfoManager::NextSegments(std::vector<MarqueeMsg>& segments) {
    segments.clear();
    if (m_nPlayState != kIdle) return false;
    // A waiting server message skips the wait. The frame that ends the wait still returns false,
    // so the local message starts on the next call; the very first one has no wait, as the timer
    // starts at 0.
    if (m_netMsgs.empty() && m_uStartTick != 0) {
        UpdateTime();
        return false;
    }
    MarqueeMsgInfo info;
    MarqueeNetMsg message;
    PopMsg(info, message);
    MarqueeParse::Instance()->ParseMarqueeMsg(segments, info.m_strKey, info.m_nType, message);
    return true;
}
