// Two char-map numbers joined by a separator, each rolling on its own, sharing one roll clock.
#pragma once
#include "NumberRoll.h"
#include "ui/labels/CCLabelAtlasEx.h"

class CCLabelAtlasNDM : public CCLabelAtlasEx {
public:
    // Digits < 1 leave the label without a layer, so it never shows.
    static CCLabelAtlasNDM* create(const SLabelAtlasInfo& info, const std::string& separator,
                                   CCGameLayer* layer, int digits);
    bool InitNDM(const SLabelAtlasInfo& info, const std::string& separator, CCGameLayer* layer, int digits);

    void SetValue(int left, int right);
    void SetLeftValue(int left) { SetValue(left, m_right.value); }
    void SetRightValue(int right) { SetValue(m_left.value, right); }
    void SetTargetVlaue(int left, int right);
    void SetTargetVlaueL(int left) { SetTargetVlaue(left, m_right.value); }
    void SetTargetVlaueR(int right) { SetTargetVlaue(m_left.value, right); }
    void SetShowZero(bool left, bool right);
    void Run(long stepMs);
    void OnShow() override;
    void OnHide() override;

    int GetLeftValue() const { return m_left.value; }
    int GetRightValue() const { return m_right.value; }

protected:
    number_roll::Roll m_left, m_right;
    int m_nDigits = 1;
    std::string m_strSeparator;
    int32_t m_nMaximum = 9;
    bool m_bLeftZeros = false, m_bRightZeros = false;
    int m_nRollClock = 0;
};
