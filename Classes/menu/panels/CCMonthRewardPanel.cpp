/*
 * Builds the sign-in panel once, with the month number and the stamps taken from GameInfo at that
 * moment, then only shows and hides it. The month record must therefore be filled before create; a
 * later change to it does not reach the panel. OnMoveIn shows the parts and drops the last stamp
 * into place, the OK button arrives in OnEnded, and OnMoveOut hides the parts and ends a running
 * stamp animation.
 */
#include "menu/panels/CCMonthRewardPanel.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCAudioEx.h"
#include "menu/guide/GuideManager.h"
#include "menu/guide/LockManager.h"
#include "model/GameInfo.h"
#include "ui/buttons/CCButtonClickCB.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "MonthReward";
// Places as shares of the picture's width and height, rows from the top down. Slot 7 takes column
// 7 % 5 = 2 and row 7 / 5 = 1, so a picture of 500 by 400 puts it at 1, 70.4.
constexpr float kColumn[5] = {-0.318f, -0.158f, 0.002f, 0.162f, 0.322f};
constexpr float kRow[5] = {0.309f, 0.176f, 0.046f, -0.085f, -0.218f};
}  // namespace

CCMonthRewardPanel* CCMonthRewardPanel::create(CCGameLayer* layer) {
    auto* panel = new CCMonthRewardPanel();
    panel->Init(layer);
    return panel;
}

CCMonthRewardPanel::~CCMonthRewardPanel() {
    delete m_pPanel;  // and the button, the number and the stamps
}

void CCMonthRewardPanel::Init(CCGameLayer* layer) {
    m_pLayer = layer;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_pPanel = CCMenuAnime::create(kSheet, "MonthRewardPanel.png", layer, true);
    if (!m_pPanel) {
        engine::log("CCMonthRewardPanel: no panel picture");
        return;
    }
    m_pPanel->SetPosition(win.width / 2, win.height / 2);
    m_pPanel->SetZOrder(0);
    // The layout uses the picture's own size, kept here because the hit size becomes the window's
    // below.
    m_fPanelW = m_pPanel->GetWidth();
    m_fPanelH = m_pPanel->GetHeight();
    const float pw = m_fPanelW, ph = m_fPanelH;
    m_pPanel->SetOriginalSize(win);  // the whole window: nothing behind the panel takes a touch

    m_pButton = CCButtonClickCB::create(kSheet, "MonthRewardOK.png", layer);
    m_pButton->SetLocalPos(pw * 0.006f, ph * -0.377f);
    m_pButton->SetLocalZOrder(5);
    m_pButton->SetCallFuncO(this, &CCMonthRewardPanel::OnEnded);
    // Once added, the button belongs to the picture. If the add is refused it is deleted here, and
    // the null pointer makes the later show and hide calls skip it.
    if (!m_pPanel->AddChildTransform("Button", m_pButton)) {
        delete m_pButton;
        m_pButton = nullptr;
    }

    SLabelAtlasInfo font;
    font.strMapFile = "LotteryQuantityNum";
    font.itemWidth = font.itemHeight = 28;
    font.startChar = '0';
    font.alignment = 2;
    m_pMonthFont = CCLabelAtlasNumber::create(font, layer, 2, false);
    if (m_pMonthFont) {
        m_pMonthFont->SetLocalPos(pw * -0.25f, ph * 0.42f);
        m_pMonthFont->SetLocalZOrder(1);
        m_pMonthFont->SetValue(GameInfo::s_gameInfo.m_userInfo.m_monthInfo.m_byFirst);
        if (!m_pPanel->AddChildTransform("MonthFont", m_pMonthFont)) {
            delete m_pMonthFont;
            m_pMonthFont = nullptr;
        }
    }
    // The stamps must exist before OnMoveOut, which hides them with the rest, so the panel starts
    // closed.
    Create();
    OnMoveOut();
}

void CCMonthRewardPanel::Create() {
    m_nLoginCount = GameInfo::s_gameInfo.m_userInfo.m_monthInfo.m_byLoginCount;
    if (m_nLoginCount > kMaxLoginCount) {
        engine::log("pMonthInfo->nLoginCount %d = ", m_nLoginCount);
        return;
    }
    // Counts of 26 to 30 pass the check but the grid has 25 places: every place is stamped.
    if (m_nLoginCount > kStampCount) {
        engine::log("CCMonthRewardPanel: login count %d above the %d places, %d stamps shown", m_nLoginCount,
                    kStampCount, kStampCount);
    }
    if (!m_pPanel) return;
    const float pw = m_fPanelW, ph = m_fPanelH;
    for (int i = 0; i < m_nLoginCount && i < kStampCount; ++i) {
        CCMenuAnime* stamp = CCMenuAnime::create(kSheet, "MonthRewardGot.png", m_pLayer, true);
        // A stamp that fails leaves its slot null, and the following ones keep their places.
        if (!stamp) continue;
        stamp->SetLocalPos(pw * kColumn[i % 5], ph * kRow[i / 5]);
        stamp->SetLocalZOrder(2);
        if (!m_pPanel->AddChildTransform("Stamp" + std::to_string(i), stamp)) {
            delete stamp;
            continue;
        }
        m_pStamp[i] = stamp;
    }
}

int CCMonthRewardPanel::GetStampCount() const {
    int n = 0;
    for (CCMenuAnime* stamp : m_pStamp) n += stamp != nullptr;
    return n;
}

void CCMonthRewardPanel::OnMoveIn() {
    m_bShow = true;
    if (m_pPanel) m_pPanel->OnShow();
    if (m_pButton) m_pButton->OnShow();
    for (CCTransform* node : m_vecNode)
        if (auto* anime = dynamic_cast<CCMenuAnime*>(node)) anime->OnShow();
    if (m_pMonthFont) m_pMonthFont->OnShow();
    ShowStamp();
}

void CCMonthRewardPanel::ShowStamp() {
    CCMenuAnime* last = nullptr;
    for (CCMenuAnime* stamp : m_pStamp) {
        if (!stamp) continue;
        stamp->OnShow();
        // Slots fill in order of days, so the last one that is not null is the newest.
        last = stamp;
    }
    if (!last || !last->GetSprite()) return;
    // Today's stamp comes down onto its place.
    engine::Sprite* sprite = last->GetSprite();
    // Stops a sequence still running from an earlier call, then shrinks the sprite from 6 over 5
    // and 3.5 to 1 in three steps of 0.15 seconds; the sound comes after 0.45 seconds.
    sprite->stopAllActions();
    sprite->setScale(kStampStartScale);
    sprite->runAction(engine::Sequence::createWith(
        engine::ScaleTo::create(kStampStepSeconds, 5), engine::ScaleTo::create(kStampStepSeconds, 3.5f),
        engine::ScaleTo::create(kStampStepSeconds, 1), engine::CallFunc::create([] { PlaySound(); })));
}

void CCMonthRewardPanel::PlaySound() {
    CCAudioEx::Shared().PlaySound("but016");
}

void CCMonthRewardPanel::OnMoveOut() {
    m_bShow = false;
    if (m_pPanel) m_pPanel->OnHide();
    if (m_pButton) m_pButton->OnHide();
    for (CCTransform* node : m_vecNode)
        if (auto* anime = dynamic_cast<CCMenuAnime*>(node)) anime->OnHide();
    if (m_pMonthFont) m_pMonthFont->OnHide();
    for (CCMenuAnime* stamp : m_pStamp) {
        if (!stamp) continue;
        stamp->OnHide();
        if (engine::Sprite* sprite = stamp->GetSprite()) {
            // Closing during the animation would otherwise leave the sound still to come and the
            // stamp at a scale between the steps.
            sprite->stopAllActions();
            sprite->setScale(1);
        }
    }
}

void CCMonthRewardPanel::OnEnded(CCButtonClickCB* sender) {
    if (!sender || sender != m_pButton) return;
    // Closes first: no tutorial step starts while the panel shows, so m_bShow must be false before
    // TriggerGuide.
    OnMoveOut();
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
    LockManager::Instance()->UpdateLock(static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dLevel));
}

void CCMonthRewardPanel::DisplayRect() const {
    if (m_bShow && m_pButton) m_pButton->DisplayRect();
}
