/*
 * Keeps three rolling numbers in an array and writes them, with a separator after the first and
 * after the second, as one label text. SetTargetVlaue starts the rolls, Run steps them on a common
 * clock, and SetValue stores the values and rebuilds the whole string, so a change to one number
 * redraws all three.
 */
#include "CCLabelAtlasNTM.h"

#include "foundation/StringUtil.h"

CCLabelAtlasNTM* CCLabelAtlasNTM::create(const SLabelAtlasInfo& info, const std::string& first,
                                         const std::string& second, CCGameLayer* layer, int digits) {
    auto* l = new CCLabelAtlasNTM();
    l->Init(info, digits < 1 ? nullptr : layer);
    l->m_strFirst = first;
    l->m_strSecond = second;
    l->m_nDigits = digits < 1 ? 1 : digits;
    l->m_nMaximum = number_roll::MaximumFor(l->m_nDigits);
    // Marked finished so that Run stays idle before the first SetTargetVlaue.
    for (auto& r : l->m_rolls) r.done = true;
    return l;
}

void CCLabelAtlasNTM::SetValue(int left, int middle, int right) {
    const int values[3] = {left, middle, right};
    for (int i = 0; i < 3; ++i) m_rolls[i].SetValue(values[i], m_nMaximum);
    SetAlignedString(number_roll::Text(m_rolls[0].value, m_nDigits, m_bZeros[0]) + m_strFirst +
                     number_roll::Text(m_rolls[1].value, m_nDigits, m_bZeros[1]) + m_strSecond +
                     number_roll::Text(m_rolls[2].value, m_nDigits, m_bZeros[2]));
}

void CCLabelAtlasNTM::SetTargetVlaue(int left, int middle, int right) {
    const int targets[3] = {left, middle, right};
    for (int i = 0; i < 3; ++i) m_rolls[i].SetTarget(targets[i], m_nMaximum);
    // One stamp serves all three numbers, so they step together, and a new target for one restarts
    // the wait for all.
    m_nRollClock = millisecondNow();
}

void CCLabelAtlasNTM::SetShowZero(bool left, bool middle, bool right) {
    m_bZeros[0] = left, m_bZeros[1] = middle, m_bZeros[2] = right;
}

void CCLabelAtlasNTM::Run(long stepMs) {
    // Run goes idle only when all three are finished; one number still rolling keeps the redraws
    // going.
    if (m_rolls[0].done && m_rolls[1].done && m_rolls[2].done) return;
    if (!number_roll::StepDue(m_nRollClock, stepMs)) return;
    for (auto& r : m_rolls) r.Advance(m_nMaximum);
    SetValue(m_rolls[0].value, m_rolls[1].value, m_rolls[2].value);
}

void CCLabelAtlasNTM::OnShow() {
    if (m_bShown) return;
    ShowShifted();
}

void CCLabelAtlasNTM::OnHide() {
    if (!m_bShown) return;
    HideShifted();
}
