/*
 * Shows an elapsed time as one rounded-down unit, refreshed on each show and whenever UpdateNum is
 * called.
 */
#include "CCLabelFriendLLT.h"

#include <algorithm>

namespace {
const STimeUnitTexts::Row kUnits[] = {{"+,-./", ">", ":;", "<=", "?"}, {"*+,-./", "<", ":", ";", "="}};
}  // namespace

CCLabelFriendLLT* CCLabelFriendLLT::create(const SLabelAtlasInfo& info, CCGameLayer* layer) {
    auto* l = new CCLabelFriendLLT();
    l->Init(info, layer);
    l->m_units = STimeUnitTexts::ForLanguage(kUnits);
    return l;
}

void CCLabelFriendLLT::SetSecond(long seconds) {
    // Zero and negative times are ignored and the earlier value stays.
    if (seconds > 0) m_nSeconds = seconds;
}

void CCLabelFriendLLT::UpdateNum() {
    std::string text;
    // Zero means that no time was set, and the text is then empty.
    if (m_nSeconds != 0) {
        const long s = m_nSeconds;
        // Whole units are cut off: 90000 seconds show as 1 day. Below a minute the division gives
        // 0, which is raised to 1.
        if (s >= DAY)
            text = m_units.Text(std::max(1L, s / DAY), m_units.m_strDay, m_bPrefixOn);
        else if (s >= HOUR)
            text = m_units.Text(std::max(1L, s / HOUR), m_units.m_strHour, m_bPrefixOn);
        else
            text = m_units.Text(std::max(1L, s / MINUTE), m_units.m_strMinute, m_bPrefixOn);
    }
    m_strLast = text;
    SetAlignedString(text);
}

void CCLabelFriendLLT::OnShow() {
    if (m_bShown) return;
    CCLabelAtlasEx::OnShow();
    UpdateNum();
}

void CCLabelFriendLLT::OnHide() {
    CCLabelAtlasEx::OnHide();
}
