/*
 * Shows a count as a row of repeated star cells, using the shifting show and hide of its base.
 */
#include "CCLabelAtlasStar.h"

CCLabelAtlasStar* CCLabelAtlasStar::create(CCGameLayer* layer, uint32_t itemWidth, uint32_t itemHeight,
                                           const std::string& mapFile) {
    auto* l = new CCLabelAtlasStar();
    l->Init("", mapFile, itemWidth, itemHeight, kStarChar, layer);
    l->m_info.alignment = kAlignLeftEnd;
    return l;
}

void CCLabelAtlasStar::SetStarCount(int count) {
    m_nStars = count < 0 ? 0 : count;
    // A count of 3 gives "000"; kStarChar is also the atlas's start character, so each one draws
    // the first cell.
    SetAlignedString(std::string(static_cast<size_t>(m_nStars), static_cast<char>(kStarChar)));
}

void CCLabelAtlasStar::SetAligningType(int alignment) {
    CCLabelAtlasEx::SetAligningType(alignment);
    AlignPosition();
}

void CCLabelAtlasStar::OnShow() {
    // Without this guard a repeated show would take the hide offset off twice.
    if (m_bStarShown) return;
    ShowShifted();
    m_bStarShown = true;
}

void CCLabelAtlasStar::OnHide() {
    if (!m_bStarShown) return;
    HideShifted();
    m_bStarShown = false;
}
