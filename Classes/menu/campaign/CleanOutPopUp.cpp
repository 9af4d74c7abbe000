/*
 * Plays a sweep's result as a chain of stages: the clear animation, the panel growing tick by
 * tick, then the cards, the player's new power and perhaps a level-up animation. OnMoveIn starts
 * the chain, callBack_func ends the clear animation and FixedUpdate drives the growth until
 * Finish. The flags m_bClearPlaying and m_bGrowing tell which stage runs. The drops and the power
 * must be set before OnMoveIn, and the drops anew for each showing, because OnMoveOut empties the
 * card list.
 */
#include "menu/campaign/CleanOutPopUp.h"

#include <algorithm>

#include "engine/Director.h"
#include "foundation/CCAudioEx.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "menu/cards/CCFlipHeadTransfrom.h"
#include "menu/CCGameMenu.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/effects/MenuFrames.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/popups/PopupParts.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"
#include "ui/buttons/CCEmptyButtonCB.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStage";
// The order is shared with m_pLabel and with the values array in setGetGenerals; a change in one
// place must be made in all three.
const char* const kLabelKeys[] = {"UserPower", "GetGold", "GetExp", "GetFightPower"};
const engine::Color3B kWhite(255, 255, 255);
constexpr float kCardScale = 0.8f;
}  // namespace

using popup_parts::Show;

CleanOutPopUp* CleanOutPopUp::create(CCGameMenu* owner) {
    auto* popup = new CleanOutPopUp();
    popup->initWith(owner);
    return popup;
}

CleanOutPopUp::~CleanOutPopUp() {
    for (CCMenuAnime* part : {m_pBackdrop, m_pPanel, m_pLevelUp, m_pClear}) delete part;
    for (CCFlipHeadTransfrom* card : m_pCard) delete card;
    delete m_pBlocker;
    delete m_pOk;
    for (CCFontShadowEx* label : m_pLabel) delete label;
}

bool CleanOutPopUp::initWith(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    m_pLayer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = 0.5f * win.width, cy = 0.5f * win.height;
    m_pBackdrop = popup_parts::MakeBackdrop(m_pLayer);
    m_pPanel = CCMenuAnime::create(kSheet, "SmallStageClearPanel.png", m_pLayer, false);
    if (m_pPanel) {
        m_pPanel->SetPosition(cx, cy);
        m_pPanel->SetZOrder(1);
        AddPopupChild("SmallStageClearPanel", m_pPanel);
    }
    // Half the window height replaces the panel's when its picture is missing, so the parts placed
    // from it still get a position.
    const float ph = m_pPanel ? m_pPanel->GetHeight() : 0.5f * win.height;
    m_pOk = CCMenuOnEndedButton::create("MainPanel", "MainPanelButtonOK.png", m_pLayer);
    if (m_pOk) {
        m_pOk->OnInit(owner, "");
        m_pOk->SetZOrder(2);
        m_pOk->SetPosition(cx, cy - 0.4f * ph);
        AddPopupChild("okButton", m_pOk);
    }
    for (int i = 0; i < 4; ++i) {
        m_pLabel[i] = popup_parts::MakeLabel("", 24, engine::Size(200, 30), kWhite, m_pLayer);
        if (!m_pLabel[i]) continue;
        // One row per label, going down by a tenth of the panel height: with ph 400 the offsets
        // from the centre are 120, 80, 40 and 0.
        m_pLabel[i]->SetPosition(cx, cy + (0.3f - 0.1f * i) * ph);
        m_pLabel[i]->SetZOrder(2);
        AddPopupChild(kLabelKeys[i], m_pLabel[i]);
    }
    m_pLevelUp = CCMenuAnime::create("MainPanel", "ClearLevelUp1.png", m_pLayer, false);
    if (m_pLevelUp) {
        m_pLevelUp->SetPosition(cx, cy);
        m_pLevelUp->SetZOrder(3);
    }
    m_pBlocker = CCEmptyButtonCB::create(m_pLayer, win);
    if (m_pBlocker) {
        // The highest order among the box's parts, so that the blocker lies over the OK button
        // too.
        m_pBlocker->SetZOrder(4);
        m_pBlocker->SetPosition(cx, cy);
        m_pBlocker->SetCallFuncO(this, &CleanOutPopUp::OnBlocker);
    }
    m_pClear = CCMenuAnime::create(kSheet, "SmallStageClear1.png", m_pLayer, false);
    if (m_pClear) {
        m_pClear->SetPosition(cx, cy);
        m_pClear->SetZOrder(3);
    }
    const float pw = m_pPanel ? m_pPanel->GetWidth() : 0.8f * win.width;
    for (int i = 0; i < kCards; ++i) {
        m_pCard[i] = CCFlipHeadTransfrom::Create(m_pLayer, false);
        if (!m_pCard[i]) continue;
        // The index minus 2 centres the five cards on the middle one: with pw 500 they stand at
        // -190, -95, 0, 95 and 190 from the centre.
        m_pCard[i]->SetPosition(cx + (i - 2) * 0.19f * pw, cy - 0.15f * ph);
        m_pCard[i]->SetZOrder(2);
        m_pCard[i]->SetScale(kCardScale);
        AddPopupChild("GeneralHead" + std::to_string(i), m_pCard[i]);
    }
    // Puts the new box into its hidden state. m_bShown is still false at this point, so no picture
    // is released.
    OnMoveOut();
    return true;
}

void CleanOutPopUp::setGetGenerals(const std::vector<SDropRewardItem>& drops, int power, int gold, int exp,
                                   int fight) {
    // Seven drops fill five cards and two drops fill two. The cap also keeps every later index
    // into m_vecCard valid for m_pCard.
    const size_t used = std::min<size_t>(drops.size(), kCards);
    m_vecCard.assign(drops.begin(), drops.begin() + static_cast<std::ptrdiff_t>(used));
    for (size_t i = 0; i < used; ++i)
        if (m_pCard[i])
            m_pCard[i]->setShowType(m_vecCard[i].m_byType, std::to_string(m_vecCard[i].m_unId),
                                    static_cast<int>(m_vecCard[i].m_unCount), 0);
    const int values[4] = {power, gold, exp, fight};
    for (int i = 0; i < 4; ++i)
        if (m_pLabel[i]) m_pLabel[i]->SetString(std::to_string(values[i]));
}

std::string CleanOutPopUp::GetLabelText(const std::string& key) const {
    for (int i = 0; i < 4; ++i)
        if (key == kLabelKeys[i] && m_pLabel[i]) return m_pLabel[i]->GetString();
    return std::string();
}

void CleanOutPopUp::OnMoveIn() {
    m_bShown = true;
    m_bLevelUp = false;
    Show(m_pBackdrop, true);
    GameInfo::s_gameInfo.m_audio.PlaySound("CleanOut");
    Show(m_pClear, true);  // its sprite comes with its first showing
    // Without a sprite there is nothing to animate, so the chain goes straight on to the growing
    // panel and the blocker is never shown.
    if (!m_pClear || !m_pClear->GetSprite()) {
        callBack_func();
        return;
    }
    if (m_pBlocker) m_pBlocker->OnShow();
    m_bClearPlaying = true;
    menu_frames::Play(m_pClear, "SmallStageClear", kClearFrames, kFrameSeconds, [this] { callBack_func(); });
}

void CleanOutPopUp::callBack_func() {
    m_bClearPlaying = false;
    m_fProgress = 0;
    m_bGrowing = true;
    // The scale goes to zero before the panel is shown, otherwise it could appear at full size
    // before the first tick. The labels and the OK button do not grow; they show at once.
    if (m_pPanel) m_pPanel->OnSetScale(0);
    Show(m_pClear, false);
    if (m_pBlocker) m_pBlocker->OnHide();
    for (CCFontShadowEx* label : m_pLabel) Show(label, true);
    Show(m_pOk, true);
    Show(m_pPanel, true);
}

void CleanOutPopUp::FixedUpdate() {
    if (!m_bGrowing) return;
    // Twelve steps of 0.08 reach about 0.96 and the thirteenth is held at 1, so the growth takes
    // 13 ticks. Holding it at exactly 1 leaves the panel at its true size.
    m_fProgress = std::min(1.0f, m_fProgress + kGrowStep);
    if (m_pPanel) m_pPanel->OnSetScale(m_fProgress);
    if (m_fProgress >= 1.0f) Finish();
}

void CleanOutPopUp::Finish() {
    // Cleared first so that the next tick does not run the finish again.
    m_bGrowing = false;
    GameInfo& model = GameInfo::s_gameInfo;
    // The sweep reader returns this value without storing it in the player record. It is written
    // here, ahead of the manager's updates below.
    model.m_userInfo.m_nPower = m_usPowerAfter;
    // Only cards filled for this result are shown; the others stay hidden.
    for (size_t i = 0; i < m_vecCard.size(); ++i)
        if (m_pCard[i]) m_pCard[i]->OnShow();
    m_bLevelUp = CCBattleClearMenu::CheckUserLevUp();
    if (m_bLevelUp) PlayLevelUp();
    if (MenuManger* manager = m_pOwnerMenu ? m_pOwnerMenu->GetMenuManger() : nullptr) {
        manager->SetPowerCD(model.m_userInfo.m_nPowerCD);
        manager->UpdateNumberInfo();
        manager->UpdateUserInfo();
    }
}

void CleanOutPopUp::PlayLevelUp() {
    Show(m_pLevelUp, true);
    GameInfo::s_gameInfo.m_audio.PlaySound("LevelUp");
    // A sprite of its own over the panel plays the rise and removes itself.
    const std::vector<engine::SpriteFrame*> frames = menu_frames::Frames("ClearLevelUp", kLevelUpFrames);
    // With no frames, no sprite or no layer the animation cannot run, so its end callback is
    // called directly to hide the mark again.
    engine::Sprite* sprite = frames.empty() ? nullptr : engine::Sprite::createWithSpriteFrame(frames.front());
    if (!sprite || !m_pLayer) {
        callBack_LevUp();
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    sprite->setPosition(0.5f * win.width, 0.5f * win.height);
    sprite->setScale(kLevelUpScale);
    m_pLayer->addChild(sprite, (m_pPanel ? static_cast<int>(m_pPanel->GetZOrder()) : 0) + kLevelUpZ);
    // The sprite hangs on the layer, not on this box, and may outlive it. The token lets the
    // callback notice that the box is gone before it touches any member.
    const CCLiveObject::Token alive = GetLiveToken();
    sprite->runAction(engine::Sequence::createWith(
        engine::Animate::create(engine::Animation::create(frames, kFrameSeconds, 1)),
        engine::CallFunc::create([this, alive] {
            if (!alive.expired()) callBack_LevUp();
        }),
        engine::RemoveSelf::create()));
}

void CleanOutPopUp::callBack_LevUp() {
    Show(m_pLevelUp, false);
}

void CleanOutPopUp::OnMoveOut() {
    // Remembered before the flag is cleared, because the release at the end is meant only for a
    // box that was really shown.
    const bool wasShown = m_bShown;
    m_bShown = false;
    m_bGrowing = false;
    m_bClearPlaying = false;
    m_vecCard.clear();
    for (CCFlipHeadTransfrom* card : m_pCard)
        if (card) card->OnHide();
    if (m_pBlocker) m_pBlocker->OnHide();
    // Stops what still runs on the clear sprite when the box is closed in the middle of the
    // animation.
    if (m_pClear && m_pClear->GetSprite()) m_pClear->GetSprite()->stopAllActions();
    for (CCMenuAnime* part : {m_pBackdrop, m_pPanel, m_pLevelUp, m_pClear}) Show(part, false);
    Show(m_pOk, false);
    for (CCFontShadowEx* label : m_pLabel) Show(label, false);
    if (wasShown) {
        popup_parts::ReleasePicture("SmallStageClear12");
        popup_parts::ReleasePicture("ClearLevelUp1");
    }
}
