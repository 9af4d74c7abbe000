/*
 * Lays out two numbers and a mark between them as one unit and passes value, position, order and
 * visibility on to them. A change of value or x ends in AlignPosition, because the width of the
 * left number decides where the mark and the right number go. The extra pictures from AddOther are
 * only shown, hidden and deleted with the pair; they are never moved or reordered.
 */
#include "CCNumberDoubleMode.h"

#include "CCNumberManger.h"
#include "ui/pictures/CCMenuAnime.h"

CCNumberDoubleMode* CCNumberDoubleMode::create(CCNumberManger* left, CCNumberManger* right, CCMenuAnime* mark,
                                               int alignment) {
    auto* pair = new CCNumberDoubleMode();
    pair->m_pLeft = left;
    pair->m_pRight = right;
    pair->m_pMark = mark;
    pair->m_nAlignment = alignment;
    return pair;
}

// The pair owns everything handed to create and AddOther, so callers must not delete those
// objects.
CCNumberDoubleMode::~CCNumberDoubleMode() {
    delete m_pLeft;
    delete m_pRight;
    delete m_pMark;
    for (CCMenuAnime* p : m_vOthers) delete p;
}

void CCNumberDoubleMode::SetValue(int left, int right) {
    if (m_pLeft) m_pLeft->SetValue(left);
    if (m_pRight) m_pRight->SetValue(right);
    AlignPosition();
}

void CCNumberDoubleMode::SetLeftValue(int left) {
    if (m_pLeft) m_pLeft->SetValue(left);
    AlignPosition();
}

void CCNumberDoubleMode::SetRightValue(int right) {
    if (m_pRight) m_pRight->SetValue(right);
    AlignPosition();
}

// Null is ignored. Add a picture once only, as each entry is deleted by the destructor.
void CCNumberDoubleMode::AddOther(CCMenuAnime* picture) {
    if (picture) m_vOthers.push_back(picture);
}

void CCNumberDoubleMode::AlignPosition() {
    if (!m_pLeft || !m_pRight) return;
    const float markW = m_pMark ? m_pMark->GetWidth() : 0;
    if (m_nAlignment == kAlignCentre) {
        // The mark's centre sits on the position and the numbers are set 5 to either side,
        // whatever their widths, so the numbers' own alignment decides which way they grow.
        if (m_pMark) m_pMark->SetLocalPosX(m_pos.x);
        m_pLeft->SetPositionX(m_pos.x - kNumberGap);
        m_pRight->SetPositionX(m_pos.x + kNumberGap);
        return;
    }
    // The left number must be placed first, because this refreshes the right end read on the next
    // line.
    m_pLeft->SetPositionX(m_pos.x);
    // The mark is placed by its centre, hence the half width. With the position at 100, a left
    // number ending at 130 and a mark 8 wide, the mark goes to 135 and the right number to 144.
    const float markX = m_pLeft->GetRightEndX() + markW * 0.5f + kMarkGap;
    if (m_pMark) m_pMark->SetLocalPosX(markX);
    m_pRight->SetPositionX(markX + markW * 0.5f + kNumberGap);
    if (m_nAlignment == kAlignRightEnd) {
        // The row is first laid out from the left and then moved back as a whole. If the right
        // number in that example ends at 170, the shift is 70, giving 30, 65 and 74.
        const float shift = m_pRight->GetRightEndX() - m_pos.x;
        m_pLeft->SetPositionX(m_pLeft->GetPosition().x - shift);
        m_pRight->SetPositionX(m_pRight->GetPosition().x - shift);
        if (m_pMark) m_pMark->SetLocalPosX(markX - shift);
    }
}

void CCNumberDoubleMode::SetPosition(const engine::Point& p) {
    m_pos = p;
    // Sets y on the parts directly, as AlignPosition deals with x alone.
    SetPositionY(p.y);
    AlignPosition();
}

void CCNumberDoubleMode::SetPositionX(float x) {
    m_pos.x = x;
    AlignPosition();
}

void CCNumberDoubleMode::SetPositionY(float y) {
    m_pos.y = y;
    if (m_pLeft) m_pLeft->SetPositionY(y);
    if (m_pRight) m_pRight->SetPositionY(y);
    if (m_pMark) m_pMark->SetLocalPosY(y);
}

void CCNumberDoubleMode::SetZOrder(int z) {
    if (m_pLeft) m_pLeft->SetZOrder(z);
    if (m_pRight) m_pRight->SetZOrder(z);
    if (m_pMark) m_pMark->SetZOrder(z);
}

void CCNumberDoubleMode::OnShow() {
    // The pair counts as shown from the start, so OnShow does nothing until OnHide has run.
    if (m_bShown) return;
    if (m_pLeft) m_pLeft->OnShow();
    if (m_pRight) m_pRight->OnShow();
    if (m_pMark) m_pMark->OnShow();
    for (CCMenuAnime* p : m_vOthers) p->OnShow();
    m_bShown = true;
}

void CCNumberDoubleMode::OnHide() {
    if (!m_bShown) return;
    if (m_pLeft) m_pLeft->OnHide();
    if (m_pRight) m_pRight->OnHide();
    if (m_pMark) m_pMark->OnHide();
    for (CCMenuAnime* p : m_vOthers) p->OnHide();
    m_bShown = false;
}

void CCNumberDoubleMode::OnShowByPos() {
    // Tracked apart from m_bShown, so the two ways of hiding do not cancel each other.
    if (m_bShownByPos) return;
    if (m_pLeft) m_pLeft->OnShowByPos();
    if (m_pRight) m_pRight->OnShowByPos();
    if (m_pMark) m_pMark->OnShowByPos();
    for (CCMenuAnime* p : m_vOthers) p->OnShowByPos();
    m_bShownByPos = true;
}

void CCNumberDoubleMode::OnHideByPos() {
    if (!m_bShownByPos) return;
    if (m_pLeft) m_pLeft->OnHideByPos();
    if (m_pRight) m_pRight->OnHideByPos();
    if (m_pMark) m_pMark->OnHideByPos();
    for (CCMenuAnime* p : m_vOthers) p->OnHideByPos();
    m_bShownByPos = false;
}
