/*
 * Keeps the tips in a first-in, first-out queue behind one shared instance, made on first use.
 */
#include "menu/broadcast/SynthesisTips.h"

#include "engine/Log.h"

SynthesisTips* SynthesisTips::m_pInstance = nullptr;

SynthesisTips* SynthesisTips::Instance() {
    if (!m_pInstance) m_pInstance = new SynthesisTips();
    return m_pInstance;
}

void SynthesisTips::PushTip(const std::string& general, const std::string& player, bool succeed) {
    m_tips.push_back(SynthesisTipInfo{general, player, succeed});
    engine::trace("general:%s, player:%s, bSucceed:%d", general.c_str(), player.c_str(), succeed ? 1 : 0);
}

bool SynthesisTips::PopTip(SynthesisTipInfo& info) {
    if (m_tips.empty()) {
        // Clears the caller's record, so names from an earlier tip are not left in it.
        info = SynthesisTipInfo();
        return false;
    }
    info = m_tips.front();
    m_tips.pop_front();
    return true;
}
