/*
 * Sets up a tagged layer that takes touches from the start; the two switches act only when the
 * touch state really changes.
 */
#include "menu/CGuideLayer.h"

CGuideLayer* CGuideLayer::create() {
    return engine::CreateInitialised<CGuideLayer>();
}

bool CGuideLayer::init() {
    if (!engine::Layer::init()) return false;
    setTag(kSceneTag);
    setTouchEnabled(true);
    return true;
}

void CGuideLayer::SetCallFunEnabel() {
    if (!isTouchEnabled()) setTouchEnabled(true);
}

void CGuideLayer::SetCallFunUnable() {
    if (isTouchEnabled()) setTouchEnabled(false);
}
