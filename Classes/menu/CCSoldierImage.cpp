/*
 * Creates a soldier picture through the shared button factory and swaps its frame later; an empty
 * resource keeps the old picture.
 */
#include "menu/CCSoldierImage.h"

#include "menu/MenuButtonCreate.h"

CCSoldierImage* CCSoldierImage::create(const SMenuResources& picture, CCGameLayer* layer) {
    return menu_button::Create<CCSoldierImage>(picture.m_strPlist, picture.m_strFrame, layer, false);
}

void CCSoldierImage::SetImage(const SMenuResources& picture) {
    if (!picture.IsEmpty()) ChangeSpriteFrame(picture.m_strPlist, picture.m_strFrame);
}
