// The tutorial manager: what the model needs of it is the current step.
#pragma once
#include <cstdint>

class GuideManager {
public:
    static GuideManager* Instance();
    // Stores the step, clears the step flag and logs it; step 0 also resets the step value.
    void SetStep(uint8_t step);
    uint8_t GetStep() const { return m_byStep; }

private:
    GuideManager() = default;
    uint8_t m_byStep = 0;
    uint8_t m_byFlag = 0;
    uint32_t m_unValue = 0;
    static GuideManager* m_pInstance;
};
