/*
 * Builds a choice box from a blocker as large as the window and a panel that carries two buttons,
 * a number and two pictures. The buttons are tied to the owner menu, and a touch on the blocker
 * reaches the owner's OnSelect. The two update methods change pictures and may run while the box
 * is hidden; m_bShown then keeps the number from appearing. OnMoveIn and OnMoveOut flip that flag
 * and return at once if the box is already in the wanted state.
 */
#include "menu/social/lotteries/LotteryPopup.h"

#include "engine/Director.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/guide/GuideManager.h"
#include "model/GameInfo.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
// The panel must stay above the blocker, which spans the window and would otherwise lie over it.
constexpr int kBlockerZ = 1, kPanelZ = 2;
const char kFree[] = "DrawFree.png";
const char kPrice[] = "DrawPrice.png";
const char kCaptionCount[] = "LotteryGodPanelWord1.png";
const char kCaptionNone[] = "LotteryGodPanelWord2.png";

void Show(CCMenuAnime* node, bool show) {
    if (!node) return;
    if (show) {
        node->OnShow();
    } else {
        node->OnHide();
    }
}
}  // namespace

LotteryPopup* LotteryPopup::create(CCGameMenu* owner, CCGameLayer* layer) {
    auto* popup = new LotteryPopup();
    // Init can fail after the blocker is made; deleting the popup releases it through the
    // destructor.
    if (!popup->Init(owner, layer)) {
        delete popup;
        return nullptr;
    }
    return popup;
}

LotteryPopup::~LotteryPopup() {
    // The other nodes go with the panel, so deleting them here too would free them twice.
    delete m_pBlocker;
    delete m_pPanel;
}

bool LotteryPopup::Init(CCGameMenu* owner, CCGameLayer* layer) {
    if (!layer) return false;
    SetOwnerMenu(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pBlocker = CCEmptyButtonCB::create(layer, win);
    if (m_pBlocker) {
        m_pBlocker->SetZOrder(kBlockerZ);
        m_pBlocker->SetPosition(win.width * 0.5f, win.height * 0.5f);
        m_pBlocker->SetCallFuncO(this, &LotteryPopup::OnBlocker);
    }
    m_pPanel = CCMenuAnime::create("FrameStage", "DrawPanel.png", layer, false);
    if (!m_pPanel) return false;
    m_pPanel->SetPosition(win.width * 0.5f, win.height * 0.5f);
    m_pPanel->SetZOrder(kPanelZ);
    AddPopupChild("LotteryPopupPanel", m_pPanel);
    const float w = m_pPanel->GetWidth(), h = m_pPanel->GetHeight();
    m_pOnce = CCMenuOnEndedButton::create("MainPanel", "DrawOnce.png", layer);
    m_pTen = CCMenuOnEndedButton::create("MainPanel", "DrawTen.png", layer);
    if (m_pOnce) {
        m_pOnce->OnInit(owner, "");
        // Offsets are shares of the panel's size: with a width of 400 the two buttons sit at -92
        // and 92.
        m_pOnce->SetLocalPos(-0.23f * w, -0.1f * h);
        m_pPanel->AddChildTransform("LotteryPopupOneLottery", m_pOnce);
        AddPopupChild("LotteryPopupOneLottery", m_pOnce);
    }
    if (m_pTen) {
        m_pTen->OnInit(owner, "");
        m_pTen->SetLocalPos(0.23f * w, -0.1f * h);
        m_pPanel->AddChildTransform("LotteryPopupTenLottery", m_pTen);
        AddPopupChild("LotteryPopupTenLottery", m_pTen);
    }
    SLabelAtlasInfo digits;
    digits.strMapFile = "LotteryBoutNum";
    digits.itemWidth = 28;
    digits.itemHeight = 28;
    digits.startChar = '0';
    m_pCount = CCLabelAtlasNumber::create(digits, layer, 2, false);
    if (m_pCount) {
        m_pCount->SetLocalPos(-0.287f * w, 0.21f * h);
        m_pPanel->AddChildTransform("LotteryPopupLotteryCount", m_pCount);
        AddPopupChild("LotteryPopupLotteryCount", m_pCount);
    }
    m_pPrice = CCMenuAnime::create("MainPanel", kPrice, layer, false);
    if (m_pPrice) {
        m_pPrice->SetLocalPos(-0.23f * w, -0.405f * h);
        m_pPanel->AddChildTransform("LotteryPopupOnceJade", m_pPrice);
        AddPopupChild("LotteryPopupOnceJade", m_pPrice);
    }
    m_pCaption = CCMenuAnime::create("MainPanel", kCaptionCount, layer, false);
    if (m_pCaption) {
        m_pCaption->SetLocalPos(0, 0.23f * h);
        m_pPanel->AddChildTransform("LotteryPopupGodGeneral", m_pCaption);
        AddPopupChild("LotteryPopupGodGeneral", m_pCaption);
    }
    // OnMoveOut does nothing while m_bShown is false, so the flag is raised first to make it hide
    // the new nodes.
    m_bShown = true;
    OnMoveOut();
    return true;
}

void LotteryPopup::OnBlocker(CCEmptyButtonCB*) {
    if (m_pOwnerMenu) m_pOwnerMenu->OnSelect(this);
}

void LotteryPopup::updateOnceLottery(bool free) {
    m_bFree = free;
    if (m_pPrice) m_pPrice->ChangeSpriteFrame("MainPanel", free ? kFree : kPrice);
}

void LotteryPopup::updateGodGeneral() {
    const int count = GameInfo::s_gameInfo.m_nPremiumDrawCount;
    // With a count of 7 the first caption and a 7 appear; with 0 or less the second caption
    // appears and the number is hidden.
    if (m_pCaption) m_pCaption->ChangeSpriteFrame("MainPanel", count > 0 ? kCaptionCount : kCaptionNone);
    if (!m_pCount) return;
    if (count > 0) {
        m_pCount->SetValue(count);
        // The value is set even while the box is hidden, but showing the number then would leave
        // it on screen without its panel.
        if (m_bShown) m_pCount->OnShow();
    } else {
        m_pCount->OnHide();
    }
}

void LotteryPopup::OnMoveIn() {
    if (m_bShown) return;
    m_bShown = true;
    if (m_pBlocker) m_pBlocker->OnShow();
    Show(m_pPanel, true);
    for (CCMenuAnime* node :
         {static_cast<CCMenuAnime*>(m_pOnce), static_cast<CCMenuAnime*>(m_pTen), m_pPrice, m_pCaption})
        Show(node, true);
    // The number is left out of the loop above because its visibility depends on the count. This
    // call needs m_bShown to be true already, or the number would stay hidden.
    updateGodGeneral();
}

void LotteryPopup::OnMoveOut() {
    if (!m_bShown) return;
    m_bShown = false;
    if (m_pBlocker) m_pBlocker->OnHide();
    for (CCMenuAnime* node :
         {static_cast<CCMenuAnime*>(m_pOnce), static_cast<CCMenuAnime*>(m_pTen), m_pPrice, m_pCaption})
        Show(node, false);
    if (m_pCount) m_pCount->OnHide();
    Show(m_pPanel, false);
}
