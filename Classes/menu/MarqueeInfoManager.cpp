/*
 * Holds the local broadcast keys and moves on to the next one when the marquee line has finished.
 */
#include "MarqueeInfoManager.h"

#include "foundation/QvoTimeUtil.h"
#include "ui/views/MarqueeNode.h"

namespace {
const char kLocalKeyPrefix[] = "BreakingNewsWord_0";
}

MarqueeInfoManager* MarqueeInfoManager::Instance() {
    static MarqueeInfoManager* instance = [] {
        // The lambda calls Instance() when a message ends, not here, where the static is still
        // being initialised.
        MarqueeNode::SetEndCallback([] { Instance()->PlayEnd(); });
        return new MarqueeInfoManager();
    }();
    return instance;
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

void MarqueeInfoManager::PlayEnd() {
    ++m_uPlayEnds;
    m_nPlayState = 0;
    if (!m_netMsgs.empty()) return;
    const int count = static_cast<int>(m_localMsgs.size());
    // With six messages index 5 wraps to 0; an empty list is kept from a division by zero.
    m_nLocalIndex = count > 0 ? (m_nLocalIndex + 1) % count : 0;
    m_uStartTick = QvoTimeUtil::GetTickCount();
}
