// Three char-map numbers joined by two separators, each rolling on its own, sharing one roll clock.
#pragma once
#include "NumberRoll.h"
#include "ui/labels/CCLabelAtlasEx.h"

// Index 0 is the left number, 1 the middle and 2 the right, in the rolls and in the zero flags
// alike. The setters for one number pass the other two on unchanged, since the text is always
// built from all three.
class CCLabelAtlasNTM : public CCLabelAtlasEx {
public:
    static CCLabelAtlasNTM* create(const SLabelAtlasInfo& info, const std::string& first,
                                   const std::string& second, CCGameLayer* layer, int digits);

    void SetValue(int left, int middle, int right);
    void SetLeftValue(int v) { SetValue(v, m_rolls[1].value, m_rolls[2].value); }
    void SetMiddleValue(int v) { SetValue(m_rolls[0].value, v, m_rolls[2].value); }
    void SetRightValue(int v) { SetValue(m_rolls[0].value, m_rolls[1].value, v); }
    void SetTargetVlaue(int left, int middle, int right);
    // The other two numbers get the value they hold now as their target, not the target they were
    // given earlier.
    void SetTargetVlaueL(int v) { SetTargetVlaue(v, m_rolls[1].value, m_rolls[2].value); }
    void SetTargetVlaueM(int v) { SetTargetVlaue(m_rolls[0].value, v, m_rolls[2].value); }
    void SetTargetVlaueR(int v) { SetTargetVlaue(m_rolls[0].value, m_rolls[1].value, v); }
    void SetShowZero(bool left, bool middle, bool right);
    void Run(long stepMs);
    void OnShow() override;
    void OnHide() override;

private:
    number_roll::Roll m_rolls[3];
    int m_nDigits = 1;
    std::string m_strFirst, m_strSecond;
    // Shared by the three numbers, as all have the same digit count.
    int32_t m_nMaximum = 9;
    bool m_bZeros[3] = {false, false, false};
    int m_nRollClock = 0;
};
