/*
 * Draws a gauge by scaling one picture and shifting its centre by half the length it loses, which
 * keeps one end still. Setting the fill only stores it; Run puts it on the picture, and only when
 * it differs from the last applied fill by more than kEpsilon.
 */
#include "CCBloodBar.h"

#include <cmath>

#include "ui/pictures/CCAnimeEx.h"

CCBloodBar* CCBloodBar::Create(const std::string& atlas, const std::vector<std::string>& frames,
                               CCGameLayer* layer, float fullX, float fullY, unsigned loops) {
    auto* bar = new CCBloodBar();
    if (!bar->Init(atlas, frames, layer, fullX, fullY, loops)) {
        delete bar;
        return nullptr;
    }
    return bar;
}

CCBloodBar::~CCBloodBar() {
    delete m_pAnime;
}

bool CCBloodBar::Init(const std::string& atlas, const std::vector<std::string>& frames, CCGameLayer* layer,
                      float fullX, float fullY, unsigned loops) {
    m_pAnime = CCAnimeEx::Create(atlas, frames, layer, loops);
    if (!m_pAnime) return false;
    m_pAnime->SetPosition(fullX, fullY);
    m_fFullX = fullX;
    m_fFullY = fullY;
    return true;
}

void CCBloodBar::Run() {
    if (!m_pAnime || std::fabs(m_fApplied - m_fFill) <= kEpsilon) return;
    // The clamped value is written back, so after a fill of 1.5 GetScale returns 1 once Run has
    // applied it.
    if (m_fFill < 0) m_fFill = 0;
    if (m_fFill > 1) m_fFill = 1;
    m_fApplied = m_fFill;
    const float f = m_fFill;
    // The shifts below need the picture's unscaled size.
    const float w = m_pAnime->GetWidth(), h = m_pAnime->GetHeight();
    switch (m_nFixedEnd) {
        case kFixLeft:
            m_pAnime->SetScale(f, 1);
            // With width 200, full centre 300 and fill 0.25, the centre moves 75 left to 225. The
            // remaining 50 then spans 200 to 250, and the left end is still at 200.
            m_pAnime->SetPosition(m_fFullX - w * (1 - f) * 0.5f, m_fFullY);
            break;
        case kFixRight:
            m_pAnime->SetScale(f, 1);
            m_pAnime->SetPosition(m_fFullX + w * (1 - f) * 0.5f, m_fFullY);
            break;
        case kFixTop:
            m_pAnime->SetScale(1, f);
            // The top end is held by moving up, as y grows upwards: height 40 at fill 0.5 shifts
            // by 10.
            m_pAnime->SetPosition(m_fFullX, m_fFullY + h * (1 - f) * 0.5f);
            break;
        case kFixBottom:
            m_pAnime->SetScale(1, f);
            m_pAnime->SetPosition(m_fFullX, m_fFullY - h * (1 - f) * 0.5f);
            break;
        default:
            break;
    }
}

void CCBloodBar::MoveX(float dx) {
    m_fFullX += dx;
    if (m_pAnime) m_pAnime->SetPositionX(m_fFullX);
}

void CCBloodBar::MoveY(float dy) {
    m_fFullY += dy;
    if (m_pAnime) m_pAnime->SetPositionY(m_fFullY);
}

void CCBloodBar::SetZOrder(int z) {
    if (m_pAnime) m_pAnime->SetZOrder(z);
}

float CCBloodBar::GetAnimePosX() const {
    return m_pAnime ? m_pAnime->GetPositionX() : 0;
}

float CCBloodBar::GetAnimePosY() const {
    return m_pAnime ? m_pAnime->GetPositionY() : 0;
}
