/*
 * Makes the player card and stores the layer and manager it is given, without using either.
 */
#include "menu/social/CCPlayerInfoPopUp.h"

CCPlayerInfoPopUp* CCPlayerInfoPopUp::create(CCGameLayer* layer, MenuManger* manager) {
    auto* card = new CCPlayerInfoPopUp();
    card->initWithMenu(layer, manager);
    return card;
}

void CCPlayerInfoPopUp::initWithMenu(CCGameLayer* layer, MenuManger* manager) {
    m_pLayer = layer;
    m_pManager = manager;
}
