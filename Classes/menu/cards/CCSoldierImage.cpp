/*
 * Builds a picture from a sheet and frame pair and swaps it later; an empty pair leaves the
 * current picture in place.
 */
#include "menu/cards/CCSoldierImage.h"

#include "menu/buttons/MenuButtonCreate.h"

CCSoldierImage* CCSoldierImage::create(const SMenuResources& picture, CCGameLayer* layer) {
    return menu_button::Create<CCSoldierImage>(picture.m_strPlist, picture.m_strFrame, layer, false);
}

void CCSoldierImage::SetImage(const SMenuResources& picture) {
    if (!picture.IsEmpty()) ChangeSpriteFrame(picture.m_strPlist, picture.m_strFrame);
}
