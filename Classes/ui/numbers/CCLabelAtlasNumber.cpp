/*
 * Shows one number as label text and rolls it toward a target. SetTargetValue prepares the roll,
 * FixedUpdate advances it when a step is due, and both direct and rolled values reach the screen
 * through SetValue, which appends the unit.
 */
#include "CCLabelAtlasNumber.h"

#include "foundation/StringUtil.h"

CCLabelAtlasNumber* CCLabelAtlasNumber::create(const SLabelAtlasInfo& info, CCGameLayer* layer, int digits,
                                               bool leadingZeros) {
    if (digits < 1) return nullptr;
    auto* l = new CCLabelAtlasNumber();
    l->Init(info, layer);
    l->m_nDigits = digits;
    l->m_nMaximum = number_roll::MaximumFor(digits);
    l->m_bLeadingZeros = leadingZeros;
    return l;
}

void CCLabelAtlasNumber::SetValue(int value) {
    m_roll.SetValue(value, m_nMaximum);
    std::string text = number_roll::Text(m_roll.value, m_nDigits, m_bLeadingZeros);
    if (m_bUnit) text += m_strUnit;
    SetAlignedString(text);
}

void CCLabelAtlasNumber::SetTargetValue(int target) {
    m_roll.SetTarget(target, m_nMaximum);
    // The clock restarts only if there is a roll to make, so a target that leaves the roll
    // finished does not touch it.
    if (!m_roll.done) m_nRollClock = millisecondNow();
}

void CCLabelAtlasNumber::FixedUpdate(long stepMs) {
    if (m_roll.done || !number_roll::StepDue(m_nRollClock, stepMs)) return;
    m_roll.Advance(m_nMaximum);
    SetValue(m_roll.value);
}

// Does not redraw: the unit appears with the next SetValue.
void CCLabelAtlasNumber::SetUnit(const std::string& unit) {
    m_strUnit = unit;
    m_bUnit = true;
}

void CCLabelAtlasNumber::SetScale(float scale) {
    CCLabelAtlasEx::SetScale(scale);
    // Aligned again after scaling, as the position was worked out for the old size.
    AlignPosition();
}

void CCLabelAtlasNumber::OnShow() {
    if (m_bShown) return;
    ShowShifted();
}

void CCLabelAtlasNumber::OnHide() {
    if (!m_bShown) return;
    HideShifted();
}
