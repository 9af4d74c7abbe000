/*
 * Shows and hides the bar by moving its animation by kHideOffset and running or stopping it. The
 * move is relative to the current position, so m_bShown makes the two calls take effect only in
 * turn; otherwise the position would drift.
 */
#include "menu/effects/CCBloodBarEx.h"

#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

CCBloodBarEx* CCBloodBarEx::create(const std::string& sheet, const std::string& frames, CCGameLayer* layer) {
    auto* bar = new CCBloodBarEx();
    if (!bar->Init(sheet, CCAnimeEx::SplitStr(frames, ";"), layer, 0, 0, 0)) {
        delete bar;
        return nullptr;
    }
    return bar;
}

void CCBloodBarEx::OnShow() {
    if (m_bShown || !GetAnime()) return;
    GetAnime()->SetLocalPosY(GetAnime()->GetLocalPositionY() - CCTransform::kHideOffset);
    GetAnime()->RunAnime();
    m_bShown = true;
}

void CCBloodBarEx::OnHide() {
    if (!m_bShown || !GetAnime()) return;
    GetAnime()->SetLocalPosY(GetAnime()->GetLocalPositionY() + CCTransform::kHideOffset);
    GetAnime()->StopAnime();
    m_bShown = false;
}
