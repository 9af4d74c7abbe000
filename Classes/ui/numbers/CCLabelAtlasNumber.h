// A char-map number that rolls toward a new value, with optional leading zeros and a unit after it.
#pragma once
#include "NumberRoll.h"
#include "ui/labels/CCLabelAtlasEx.h"

class CCLabelAtlasNumber : public CCLabelAtlasEx {
public:
    // Null when digits < 1.
    static CCLabelAtlasNumber* create(const SLabelAtlasInfo& info, CCGameLayer* layer, int digits,
                                      bool leadingZeros);

    void SetValue(int value);
    void SetTargetValue(int target);
    void FixedUpdate(long stepMs);
    void SetUnit(const std::string& unit);
    void SetScale(float scale) override;
    void OnShow() override;
    void OnHide() override;

    int GetValue() const { return m_roll.value; }
    int GetTarget() const { return m_roll.target; }
    int GetStep() const { return m_roll.step; }
    bool IsDone() const { return m_roll.done; }
    int GetMaximum() const { return m_nMaximum; }

private:
    number_roll::Roll m_roll;
    int m_nDigits = 1;
    int32_t m_nMaximum = 9;
    bool m_bLeadingZeros = false;
    bool m_bUnit = false;
    std::string m_strUnit;
    int m_nRollClock = 0;
};
