/*
 * Keeps the tutorial's current big step and works out the flag and step bytes for a menu request.
 * SendNextGuide looks one big step ahead in the guide table, with the row key from GetStepKey, and
 * RecvNextGuide runs the step hooks only when the save was accepted.
 */
#include "menu/GuideManager.h"

#include <cstdio>

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CNewPlayerGuideTable.h"

GuideManager* GuideManager::m_pInstance = nullptr;

GuideManager* GuideManager::Instance() {
    if (!m_pInstance) m_pInstance = new GuideManager();
    return m_pInstance;
}

void GuideManager::SetStep(uint8_t step) {
    m_byStep = step;
    m_byFlag = 0;
    engine::log("---SetStep: %d-----", step);
    if (step == 0) m_unValue = 0;
}

// Big step 3 with step 2 gives 302 and so the key "0302".
std::string GuideManager::GetStepKey(int bigStep, int step) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d", bigStep * 100 + step);
    return key;
}

void GuideManager::SendNextGuide(uint8_t& flag, uint8_t& step) const {
    // While flag stays 0 the caller's step is left as it came in.
    flag = 0;
    if (m_byStep == 0) return;
    const int next = m_byStep + 1;
    const CNewPlayerGuideTable* row =
        FindRow<CNewPlayerGuideTable>(CGameTable::s_gameTable.m_NewUserGuide, GetStepKey(next, 0));
    if (!row) {
        flag = 1;
        step = 0;
    } else if (row->m_nIsSend > 0) {
        flag = 1;
        step = static_cast<uint8_t>(next);
    }
    engine::log("-----SendNextGuide,next step:%d-----", static_cast<int>(step));
}

void GuideManager::RecvNextGuide(bool saved) {
    engine::log("-----RecvNextGuide, bisSave: %d------", saved ? 1 : 0);
    if (!saved) return;
    DoCurGuide();
    TriggerGuide();
}
