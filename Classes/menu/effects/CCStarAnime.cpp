/*
 * Keeps the star children of a parent widget in step with a number. SetValue adds or deletes stars
 * at the end of the row, then Layout places the whole row again, since a centred or right-ended
 * row shifts when its length changes.
 */
#include "menu/effects/CCStarAnime.h"

#include "ui/labels/CCLabelAtlasEx.h"
#include "ui/pictures/CCMenuAnime.h"

CCStarAnime::CCStarAnime(CCTransform* parent, CCGameLayer* layer, const std::string& sheet,
                         const std::string& frame, const std::string& keyPrefix, const engine::Point& anchor,
                         float spacing, int alignment)
    : m_pParent(parent),
      m_pLayer(layer),
      m_strSheet(sheet),
      m_strFrame(frame),
      m_strPrefix(keyPrefix),
      m_anchor(anchor),
      m_fSpacing(spacing),
      m_nAlignment(alignment) {}

void CCStarAnime::SetValue(int n) {
    if (!m_pParent) return;
    if (n < 0) n = 0;
    // The count rises only after the parent has taken the star, so after a failure it still
    // matches the stars present and their keys run from 0 without a gap.
    for (; m_nValue < n; ++m_nValue) {
        CCMenuAnime* star = CCMenuAnime::create(m_strSheet, m_strFrame, m_pLayer, false);
        if (!star) break;
        if (!m_pParent->AddChildTransform(Key(m_nValue), star)) {
            delete star;
            break;
        }
        star->OnShow();
    }
    for (; m_nValue > n; --m_nValue) m_pParent->DelChildTransform(Key(m_nValue - 1));
    Layout();
}

void CCStarAnime::Layout() {
    // The row's left end: at the anchor, centred on it, or ending at it.
    const float width = m_fSpacing * static_cast<float>(m_nValue > 0 ? m_nValue - 1 : 0);
    // Four stars 20 apart are 60 wide: with the anchor at 100 the row starts at 100, 70 or 40.
    float x = m_anchor.x;
    if (m_nAlignment == kAlignCentre) x -= width / 2;
    if (m_nAlignment == kAlignRightEnd) x -= width;
    for (int i = 0; i < m_nValue; ++i) {
        if (CCTransform* star = m_pParent->GetChild(Key(i)))
            star->SetLocalPos(x + m_fSpacing * i, m_anchor.y);
    }
}
