// The tutorial manager: the saved big step, and the tutorial trailer that every menu request carries.
#pragma once
#include <cstdint>
#include <string>

#include "menu/NodeManager.h"

class GuideManager : public NodeManager {
public:
    static GuideManager* Instance();
    // Stores the step, clears the step flag and logs it; step 0 also resets the step value.
    void SetStep(uint8_t step);
    uint8_t GetStep() const { return m_byStep; }

    // The "NewUserGuide" row key of a step: "%04d" of bigStep x 100 + step.
    static std::string GetStepKey(int bigStep, int step);
    // The trailer of a menu request: flag 0 while the tutorial is off (big step 0); otherwise flag 1 with
    // step 0 when the next big step has no first row, flag 1 with the next big step when that row saves
    // progress ("IsSend" > 0), else flag 0.
    void SendNextGuide(uint8_t& flag, uint8_t& step) const;

    // The step machine's per-frame, advance and trigger hooks that the menus call; the tutorial overlay
    // that they drive is not part of the menu kit, so here they only keep their place in the call order.
    void SetGuideRect() {}
    void DoCurGuide() {}
    void TriggerGuide() {}
    // The answer to the tutorial save (command 51): once saved, the current step runs on.
    void RecvNextGuide(bool saved);

private:
    GuideManager() = default;
    uint8_t m_byStep = 0;
    uint8_t m_byFlag = 0;
    uint32_t m_unValue = 0;
    static GuideManager* m_pInstance;
};
