#include "menu/MenuBottomBar.h"

#include "ui/pictures/CCMenuAnime.h"

void MenuBottomBar::Start(bool show) {
    m_bMoving = true;
    m_bShown = show;
    if (m_setButtonsEnabled) m_setButtonsEnabled(false);
}

void MenuBottomBar::Stop() {
    m_bMoving = false;
    if (m_setButtonsEnabled) m_setButtonsEnabled(true);
}

void MenuBottomBar::StepHide() {
    StepTowards(false);
}

void MenuBottomBar::StepShow() {
    StepTowards(true);
}

void MenuBottomBar::Step() {
    if (m_bMoving) StepTowards(m_bShown);
}

// The bar rests with its middle half its height above the bottom edge (shown) or below it (hidden).
void MenuBottomBar::StepTowards(bool up) {
    if (!m_pBar) {
        Stop();
        return;
    }
    const float rest = (up ? 0.5f : -0.5f) * m_pBar->GetHeight();
    const float y = m_pBar->GetPositionY() + (up ? kStep : -kStep);
    if (up ? y >= rest : y <= rest) {
        m_pBar->SetPositionY(rest);
        Stop();
    } else {
        m_pBar->SetPositionY(y);
    }
}
