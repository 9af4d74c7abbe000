#include "menu/GuideManager.h"

#include "engine/Log.h"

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
