/*
 * Joins two numbers and a separator into one label text and rolls both numbers toward targets.
 * SetTargetVlaue hands each side its target and stamps the clock they share; Run, called
 * repeatedly, advances both sides when a step is due and redraws through SetValue, the one place
 * that composes the text.
 */
#include "CCLabelAtlasNDM.h"

#include "foundation/StringUtil.h"

CCLabelAtlasNDM* CCLabelAtlasNDM::create(const SLabelAtlasInfo& info, const std::string& separator,
                                         CCGameLayer* layer, int digits) {
    auto* l = new CCLabelAtlasNDM();
    l->InitNDM(info, separator, layer, digits);
    return l;
}

bool CCLabelAtlasNDM::InitNDM(const SLabelAtlasInfo& info, const std::string& separator, CCGameLayer* layer,
                              int digits) {
    Init(info, digits < 1 ? nullptr : layer);
    m_strSeparator = separator;
    // The label without a layer still gets one digit, so the maximum and the text come from a
    // valid count.
    m_nDigits = digits < 1 ? 1 : digits;
    m_nMaximum = number_roll::MaximumFor(m_nDigits);
    // Both sides start finished, so Run returns at once until a target is set.
    m_left.done = m_right.done = true;
    return true;
}

void CCLabelAtlasNDM::SetValue(int left, int right) {
    m_left.SetValue(left, m_nMaximum);
    m_right.SetValue(right, m_nMaximum);
    SetAlignedString(number_roll::Text(m_left.value, m_nDigits, m_bLeftZeros) + m_strSeparator +
                     number_roll::Text(m_right.value, m_nDigits, m_bRightZeros));
}

void CCLabelAtlasNDM::SetTargetVlaue(int left, int right) {
    m_left.SetTarget(left, m_nMaximum);
    m_right.SetTarget(right, m_nMaximum);
    m_nRollClock = millisecondNow();
}

// Changes the flags only; the text on screen follows at the next SetValue.
void CCLabelAtlasNDM::SetShowZero(bool left, bool right) {
    m_bLeftZeros = left;
    m_bRightZeros = right;
}

void CCLabelAtlasNDM::Run(long stepMs) {
    if (m_left.done && m_right.done) return;
    if (!number_roll::StepDue(m_nRollClock, stepMs)) return;
    m_left.Advance(m_nMaximum);
    m_right.Advance(m_nMaximum);
    SetValue(m_left.value, m_right.value);
}

void CCLabelAtlasNDM::OnShow() {
    if (m_bShown) return;
    ShowShifted();
}

void CCLabelAtlasNDM::OnHide() {
    if (!m_bShown) return;
    HideShifted();
}
