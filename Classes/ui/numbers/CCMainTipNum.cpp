/*
 * Picks a badge picture by count: 3 gives MainTipNum3.png, while 10 and above share
 * MainTipNumn.png. A count below 1 hides the badge and leaves its picture as it was.
 */
#include "CCMainTipNum.h"

#include "ui/CCSpriteManager.h"

namespace {
const char kAtlas[] = "MainTipNum";
const char kFirstFrame[] = "MainTipNum0.png";
const char kManyFrame[] = "MainTipNumn.png";
}  // namespace

CCMainTipNum* CCMainTipNum::create(CCGameLayer* layer) {
    auto* b = new CCMainTipNum();
    if (!b->Init(kAtlas, kFirstFrame, layer, false)) {
        delete b;
        return nullptr;
    }
    return b;
}

void CCMainTipNum::SetValue(int count) {
    if (count < 1) {
        OnHide();
        return;
    }
    const std::string frame =
        count <= kMaxSingle ? std::string(kAtlas) + std::to_string(count) + ".png" : kManyFrame;
    SetRes(kAtlas, frame);
    CCSpriteManager::SetSpriteFramePtr(this, kAtlas, frame);
    // Shown only after the new picture is set, so a hidden badge does not reappear with its old
    // count.
    if (!m_bShown) OnShow();
}
