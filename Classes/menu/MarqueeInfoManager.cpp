#include "MarqueeInfoManager.h"

namespace {
const char kLocalKeyPrefix[] = "BreakingNewsWord_0";
}

MarqueeInfoManager* MarqueeInfoManager::Instance() {
    static MarqueeInfoManager* instance = new MarqueeInfoManager();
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
