/*
 * Builds a centred notice panel over a gray backdrop and opens and closes it by showing and hiding
 * its parts, without rebuilding them. Init makes the parts once and leaves them hidden; a caller
 * then sets the text, may call ShowPoint, and calls OnMoveIn. A release of the OK button comes
 * back through OnEnded, which lets the tutorial and the locks go on, closes the panel and resets
 * it for the next notice.
 */
#include "menu/panels/CCBroadcastingPanel.h"

#include "engine/Director.h"
#include "menu/guide/GuideManager.h"
#include "menu/guide/LockManager.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "ui/ResFactory.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

using popup_parts::Keep;
using popup_parts::Show;

namespace {
CCLabelAtlasNumber* Points(const char* map, CCGameLayer* layer) {
    SLabelAtlasInfo info;
    info.strMapFile = map;
    info.itemWidth = info.itemHeight = 28;
    info.startChar = '0';
    return CCLabelAtlasNumber::create(info, layer, 6, false);
}
}  // namespace

CCBroadcastingPanel* CCBroadcastingPanel::create(CCGameLayer* layer) {
    auto* panel = new CCBroadcastingPanel();
    if (!panel->Init(layer)) {
        delete panel;
        return nullptr;
    }
    return panel;
}

CCBroadcastingPanel::~CCBroadcastingPanel() {
    // The backdrop is never added as a child, so it needs its own delete.
    delete m_pBackdrop;
}

bool CCBroadcastingPanel::Init(CCGameLayer* layer) {
    if (!CCMenuAnime::Init("Broadcasting", "Broadcasting.png", layer, true)) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    SetPosition(win.width / 2, win.height / 2);
    const float ph = GetHeight();
    m_pBackdrop = CCMenuAnime::create("MainPanel", "MainPanelGray.png", layer, true);
    if (m_pBackdrop) {
        m_pBackdrop->SetPosition(win.width / 2, win.height * 0.46f);
        m_pBackdrop->SetZOrder(-1);
        // Scales the backdrop by the window height: a window 640 high and a picture 400 high give
        // 1.3 * 640 / 400 = 2.08. The test keeps a picture without height from dividing by zero.
        if (m_pBackdrop->GetHeight() > 0) m_pBackdrop->SetScale(1.3f * win.height / m_pBackdrop->GetHeight());
        m_pBackdrop->SetOriginalSize(engine::Size(win.width, win.height * 1.46f));
    }
    // TitleFrame is virtual and Init runs after the constructor, so a derived panel gets its own
    // title here; called from the constructor it would give the base title.
    m_pTitle = Keep(this, "Title", CCMenuAnime::create("Broadcasting", TitleFrame(), layer, false));
    if (m_pTitle) {
        // Sets the title one title height below 0.463 of the panel height: with a panel of 600 and
        // a title of 40 that is 277.8 - 40 = 237.8.
        m_pTitle->SetLocalPos(0, ph * 0.463f - m_pTitle->GetHeight());
        m_pTitle->SetLocalZOrder(1);
    }
    m_pPoint = Keep(this, "BroadcastingWordFriendPoint",
                    CCMenuAnime::create("Broadcasting", "BroadcastingWordFriendPoint.png", layer, false));
    if (m_pPoint) {
        const float w = m_pPoint->GetWidth();
        m_pFriendPoint = Keep(m_pPoint, "FriendPoint", Points("LotteryBoutNum", layer));
        m_pNeutralPoint = Keep(m_pPoint, "NeutralPoint", Points("LotteryBoutNum", layer));
        m_pAllPoint = Keep(m_pPoint, "AllPoint", Points("LotteryQuantityNum", layer));
        if (m_pFriendPoint) m_pFriendPoint->SetLocalPos(-0.25f * w, 0);
        if (m_pNeutralPoint) m_pNeutralPoint->SetLocalPos(0.05f * w, 0);
        if (m_pAllPoint) m_pAllPoint->SetLocalPos(0.35f * w, 0);
    }
    m_pMsg =
        Keep(this, "Font", CCFontShadowEx::create("", "arial", 15, engine::Size(240, ph * 0.73f), layer));
    if (m_pMsg) {
        m_pMsg->SetColor(engine::Color3B(10, 10, 10));
        m_pMsg->SetHorizontalAlignment(0);
        m_pMsg->SetVerticalAlignment(0);
        m_pMsg->SetLocalPos(0, ph * -0.01f);
    }
    m_pOk = Keep(this, "OkButton", CCButtonClickCB::create("MainPanel", "MainPanelButtonOK.png", layer));
    if (m_pOk) {
        m_pOk->SetLocalPos(0, ph * -0.42f);
        m_pOk->SetLocalZOrder(1);
        m_pOk->SetCallFuncO(this, &CCBroadcastingPanel::OnEnded);
    }
    OnMoveOut();
    return true;
}

void CCBroadcastingPanel::SetMsg(const std::string& text) {
    if (m_pMsg) m_pMsg->SetString(text);
}

void CCBroadcastingPanel::ShowPoint() {
    if (m_pTitle) m_pTitle->ChangeSpriteFrame("Broadcasting", "BroadcastingTitleFriendPoint.png");
    Show(m_pPoint, true);
    Show(m_pFriendPoint, true);
    Show(m_pNeutralPoint, true);
    Show(m_pAllPoint, true);
}

void CCBroadcastingPanel::HidePoint() {
    Show(m_pPoint, false);
    Show(m_pFriendPoint, false);
    Show(m_pNeutralPoint, false);
    Show(m_pAllPoint, false);
}

// Does not call ShowPoint: since OnMoveOut hides the points, a notice with points needs ShowPoint
// at each opening.
void CCBroadcastingPanel::OnMoveIn() {
    Show(m_pTitle, true);
    Show(m_pMsg, true);
    Show(m_pOk, true);
    Show(m_pBackdrop, true);
    OnShow();
}

void CCBroadcastingPanel::OnMoveOut() {
    Show(m_pTitle, false);
    Show(m_pMsg, false);
    Show(m_pOk, false);
    Show(m_pBackdrop, false);
    HidePoint();
    OnHide();
    ResFactory::Instance()->Del(kTitleWord);
}

void CCBroadcastingPanel::OnEnded(CCButtonClickCB* sender) {
    if (sender != m_pOk) return;
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
    LockManager::Instance()->UpdateLock(static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dLevel));
    HidePoint();
    OnMoveOut();
    SetMsg("");
    // ShowPoint may have changed the title, so the panel's own one is put back.
    if (m_pTitle) m_pTitle->ChangeSpriteFrame("Broadcasting", TitleFrame());
}
