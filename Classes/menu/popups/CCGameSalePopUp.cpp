/*
 * Offers one general at a price, with a button to buy and one to cancel. initWith lays out the
 * fixed parts without a general; SetGeneral adds or swaps the picture and sets the price, and can
 * be called again for another offer. OnShow and OnHide switch the parts, and OnMoveOut also
 * releases the general's picture.
 */
#include "menu/popups/CCGameSalePopUp.h"

#include <memory>

#include "engine/Director.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;
using popup_parts::Show;

CCGameSalePopUp* CCGameSalePopUp::Create(CCGameMenu* owner) {
    auto* popup = new CCGameSalePopUp();
    popup->initWith(owner);
    return popup;
}

CCGameSalePopUp::~CCGameSalePopUp() {
    // The price has no delete of its own because it is a child of m_pWord.
    for (CCMenuAnime* part : {m_pBackdrop, m_pFlash, m_pGeneral, m_pWord}) delete part;
    delete m_pBuy;
    delete m_pCancel;
}

bool CCGameSalePopUp::initWith(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    m_pLayer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBackdrop = popup_parts::MakeBackdrop(m_pLayer);
    m_pFlash = popup_parts::MakeFlash(m_pLayer);
    m_pWord = CCMenuAnime::create("MainClear", "ClearingPanelWord.png", m_pLayer, false);
    if (m_pWord) {
        m_pWord->SetPosition(0.5f * win.width, 0.3f * win.height);
        m_pWord->SetZOrder(3);
        SLabelAtlasInfo info;
        info.strMapFile = "ClearingPanelNum";
        info.itemWidth = info.itemHeight = 30;
        info.startChar = '0';
        info.alignment = 1;
        m_pPrice = Keep(m_pWord, "Price_Font", CCLabelAtlasNumber::create(info, m_pLayer, 6, false));
        if (m_pPrice) {
            m_pPrice->SetLocalPos(-134, -23);
            m_pPrice->SetLocalZOrder(1);
        }
    }
    // Height of the word panel's lower edge, where the buttons' upper edges go: in a window 1000
    // high with a panel 200 high it is 200, and a button 60 high is centred at 170. Without the
    // panel, 0.2 of the window's height stands in.
    const float below = m_pWord ? 0.3f * win.height - m_pWord->GetHeight() / 2 : 0.2f * win.height;
    m_pBuy = CCMenuOnEndedButton::create("MainPanel", "MainPanelButtonOK.png", m_pLayer);
    m_pCancel = CCMenuOnEndedButton::create("MainPanel", "MainPanelButtonCancel.png", m_pLayer);
    for (CCMenuOnEndedButton* button : {m_pBuy, m_pCancel}) {
        if (!button) continue;
        button->OnInit(owner, "");
        button->SetZOrder(1);
        // Buy goes right and cancel left of the middle; at 100 wide each, their centres are 120
        // apart, leaving 20 between.
        const float side = button == m_pBuy ? 0.6f : -0.6f;
        button->SetPosition(0.5f * win.width + side * button->GetWidth(), below - button->GetHeight() / 2);
    }
    OnHide();
    return true;
}

void CCGameSalePopUp::SetGeneral(const std::string& generalId, int price) {
    std::unique_ptr<SUserGeneralInfo> general(GameInfo::TestCreateGeneralInfo(generalId, false));
    // When no general comes back nothing changes: the earlier picture and price stay.
    if (!general) return;
    const SMenuResources& picture = general->m_resImage;
    m_strFrame = picture.m_strFrame;
    // The picture is made on the first successful call and only changes its frame later, so the
    // destructor has a single one to delete.
    if (!m_pGeneral) {
        m_pGeneral = popup_parts::MakeCentred(picture, 1, m_pLayer);
    } else {
        m_pGeneral->ChangeSpriteFrame(picture.m_strPlist, picture.m_strFrame);
    }
    // The general is shown at once, even while the other parts are still hidden.
    Show(m_pGeneral, true);
    popup_parts::TurnFlash(m_pFlash);
    if (m_pPrice) m_pPrice->SetValue(price);
}

void CCGameSalePopUp::OnShow() {
    Show(m_pFlash, true);
    Show(m_pBuy, true);
    Show(m_pCancel, true);
    Show(m_pWord, true);
    Show(m_pBackdrop, true);
    Show(m_pPrice, true);
    Show(m_pGeneral, true);
}

void CCGameSalePopUp::OnHide() {
    for (CCMenuAnime* part : {m_pFlash, m_pWord, m_pBackdrop, m_pGeneral}) Show(part, false);
    Show(m_pBuy, false);
    Show(m_pCancel, false);
    Show(m_pPrice, false);
}

void CCGameSalePopUp::OnMoveOut() {
    OnHide();
    popup_parts::ReleasePicture(m_strFrame);
}

void CCGameSalePopUp::OnEnded(void* sender) {
    if (m_pOwnerMenu) m_pOwnerMenu->OnEnded(sender, "");
}
