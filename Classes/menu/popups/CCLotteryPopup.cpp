/*
 * Runs a card pull as a chain of flags that FixedUpdate advances: the panels slide in, then the
 * card, then the strips start to run. Releasing the card reaches OnEnded, which either lets it
 * return or starts a flight whose last step calls StartReveal. When the reveal animation is done,
 * FixedUpdate calls EndReveal, which closes the popup and tells the owner menu. The light outlasts
 * the closing, so FixedUpdate must still be called after OnMoveOut for the faded light to be
 * hidden.
 */
#include "menu/popups/CCLotteryPopup.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "foundation/CCAudioEx.h"
#include "menu/CCGameMenu.h"
#include "menu/cards/CCLotteryCradButton.h"
#include "menu/guide/GuideManager.h"
#include "menu/popups/PopupParts.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Show;

namespace {
const char kSheet[] = "LotteryUI";
// The machine's parts and their resting heights, of the window height; each slides in from one window
// height above its place.
struct SPart {
    const char* frame;
    float y;
};
// In a window 1000 high the first part rests at 780 and starts at 1780. Every part travels the
// same distance, so they arrive together.
const SPart kParts[] = {{"LotteryUITopUp.png", 0.78f},
                        {"LotteryUITopDown.png", 0.62f},
                        {"LotteryUIBottomUp.png", 0.3f},
                        {"LotteryUIBottomDown.png", 0.12f},
                        {"LotteryUITopTop.png", 0.92f}};
constexpr float kCardRest = 0.62f;  // of the window height
constexpr float kStripX[2] = {0.2f, 0.8f};
constexpr float kStripY = 0.5f;
constexpr float kRunSeconds = 2.5f;
constexpr float kPullOutSeconds = 0.3f;
constexpr float kFlySeconds = 0.6f;
constexpr float kFlyScale = 1.2f;
// Above kCardZ, so the card rises in the order for its flight; AnimeInit puts it back to kCardZ
// for the next run.
constexpr int kFlyZ = 25;
constexpr int kCardZ = 15;
constexpr float kLightInSeconds = 1.7f;
constexpr float kLightOutSeconds = 1;
const int kRevealFrames = 38;
}  // namespace

CCLotteryPopup* CCLotteryPopup::create(CCGameMenu* owner) {
    auto* popup = new CCLotteryPopup();
    popup->initWith(owner);
    return popup;
}

CCLotteryPopup::~CCLotteryPopup() {
    // Deleting null does nothing, so parts that were not created need no check. m_vecSliding only
    // borrows panels from m_vecPanels and is not deleted through.
    for (CCMenuAnime* panel : m_vecPanels) delete panel;
    for (CCMenuAnime* strip : m_pStrip) delete strip;
    delete m_pCard;
    delete m_pHint;
    delete m_pReveal;
    delete m_pLight;
}

bool CCLotteryPopup::initWith(CCGameMenu* owner) {
    m_pOwnerMenu = owner;
    CCGameLayer* layer = popup_parts::PanelLayer(owner);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    for (const SPart& part : kParts) {
        CCMenuAnime* panel = CCMenuAnime::create(kSheet, part.frame, layer, false);
        // A panel that cannot be made is left out of both vectors, which keeps m_vecPanels and
        // m_vecPanelY matched by index as AnimeInit needs.
        if (!panel) continue;
        panel->SetPosition(0.5f * win.width, part.y * win.height);
        m_vecPanels.push_back(panel);
        m_vecPanelY.push_back(part.y * win.height);
    }
    for (int i = 0; i < 2; ++i) {
        m_pStrip[i] = CCMenuAnime::create(kSheet, "LotteryUIRun.png", layer, false);
        m_fStripY[i] = kStripY * win.height;
        if (m_pStrip[i]) m_pStrip[i]->SetPosition(kStripX[i] * win.width, m_fStripY[i]);
    }
    m_pCard = CCLotteryCradButton::create(kSheet, "LotteryCard.png", layer, this);
    if (m_pCard) {
        m_fCardRestY = kCardRest * win.height;
        // The start lies a full card height above the window: with a window of 1000 and a card of
        // 200 the card starts at 1200 and rests at 620.
        m_fCardStartY = win.height + m_pCard->GetHeight();
        m_pCard->SetPosition(0.5f * win.width, m_fCardRestY);
    }
    m_pHint = CCAnimeEx::Create(kSheet, {"LotteryTopRun1.png", "LotteryTopRun2.png"}, layer, 0);
    if (m_pHint) m_pHint->SetPosition(0.5f * win.width, 0.85f * win.height);
    std::vector<std::string> reveal;
    // The names count from 1, so the sheet must hold LotteryFlash1.png up to LotteryFlash38.png.
    for (int i = 1; i <= kRevealFrames; ++i) reveal.push_back("LotteryFlash" + std::to_string(i) + ".png");
    m_pReveal = CCAnimeEx::Create("LotteryFlash38", reveal, layer, 1);
    if (m_pReveal) m_pReveal->SetPosition(0.5f * win.width, 0.5f * win.height);
    m_pLight = CCMenuAnime::create("LotteryLight", "LotteryLight.png", layer, false);
    if (m_pLight) m_pLight->SetPosition(0.5f * win.width, 0.5f * win.height);
    OnHide();
    return true;
}

// The hint, reveal and light are left out here because OnEnded and StartReveal bring them in
// later.
void CCLotteryPopup::OnShow() {
    for (CCMenuAnime* panel : m_vecPanels) Show(panel, true);
    for (CCMenuAnime* strip : m_pStrip) Show(strip, true);
    Show(m_pCard, true);
}

void CCLotteryPopup::OnHide() {
    for (CCMenuAnime* panel : m_vecPanels) Show(panel, false);
    for (CCMenuAnime* strip : m_pStrip) Show(strip, false);
    Show(m_pCard, false);
    if (m_pHint) m_pHint->StopAnime();
    if (m_pReveal) m_pReveal->StopAnime();
    if (!m_bLightShow) Show(m_pLight, false);  // a shown light fades out first
    m_bLightsRunning = false;
}

// Puts the machine back to the start of a run whatever state the last one ended in: panels and
// card go up to their start heights, the sliding list is rebuilt and the later stages are switched
// off.
void CCLotteryPopup::AnimeInit() {
    const float winH = engine::Director::getInstance().getWinSize().height;
    m_vecSliding.clear();
    for (size_t i = 0; i < m_vecPanels.size(); ++i) {
        m_vecPanels[i]->SetPositionY(m_vecPanelY[i] + winH);
        m_vecSliding.push_back(SSlide{m_vecPanels[i], m_vecPanelY[i]});
    }
    if (m_pCard) {
        m_pCard->SetPositionY(m_fCardStartY);
        m_pCard->SetZOrder(kCardZ);
    }
    // Set even when no panel exists; SlidePanels then finds nothing left to move and passes
    // straight on to the card.
    m_bSliding = true;
    m_bCardIn = m_bCardReturn = m_bRevealing = false;
}

void CCLotteryPopup::OnMoveIn() {
    m_bShow = true;
    OnShow();
    AnimeInit();
    CCAudioEx& audio = CCAudioEx::Shared();
    // Remembered so that OnMoveOut turns the music back on only if it was playing before.
    m_bMusicWasOn = audio.IsMusicOn();
    if (m_bMusicWasOn) audio.SetMusicOff();
}

void CCLotteryPopup::OnMoveOut() {
    // With these cleared, FixedUpdate moves nothing more and cannot end the same reveal twice.
    m_bSliding = m_bCardIn = m_bCardReturn = m_bRevealing = false;
    m_bShow = false;
    OnHide();
    if (m_bMusicWasOn) CCAudioEx::Shared().SetMusicOn();
    // Cleared so that a second OnMoveOut does not switch the music on again.
    m_bMusicWasOn = false;
    popup_parts::ReleasePicture("LotteryUITopDown.png");
    popup_parts::ReleasePicture("LotteryFlash38.png");
}

void CCLotteryPopup::SlidePanels() {
    bool all = true;
    for (SSlide& slide : m_vecSliding) {
        const float y = slide.panel->GetPositionY();
        // A panel within one step of its place is set exactly on it, so it never overshoots. From
        // 1000 units away it makes 142 moves of 7, has 6 left, and snaps on the 143rd call.
        if (y - slide.targetY <= kPanelStep) {
            slide.panel->SetPositionY(slide.targetY);
        } else {
            slide.panel->MoveY(-kPanelStep);
            all = false;
        }
    }
    if (!all) return;
    m_vecSliding.clear();
    m_bSliding = false;
    // Without a card the sequence stops here, with the panels in place.
    m_bCardIn = m_pCard != nullptr;
}

void CCLotteryPopup::StartLights() {
    m_bLightsRunning = true;
    for (int i = 0; i < 2; ++i) {
        CCMenuAnime* strip = m_pStrip[i];
        if (!strip || !strip->GetSprite()) continue;
        engine::Sprite* sprite = strip->GetSprite();
        const engine::Point top = sprite->getPosition();
        // Drops an earlier loop, so that two never move the same strip at once.
        sprite->stopAllActions();
        // MoveTo goes to a fixed point, so without the Place step the second round would start at
        // its own target and the strip would stand still.
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
            engine::MoveTo::create(kRunSeconds, engine::Point(top.x, -0.5f * strip->GetHeight())),
            engine::Place::create(top))));
    }
}

void CCLotteryPopup::FixedUpdate() {
    if (m_bLightFaded) {
        m_bLightFaded = false;
        m_bLightShow = false;
        Show(m_pLight, false);
        if (m_pHint) m_pHint->StopAnime();
    }
    if (m_bSliding) SlidePanels();
    // SlidePanels may have set m_bCardIn just above, in which case the card takes its first step
    // in the same frame. From 1200 to 620 it makes 72 moves of 8, has 4 left, and snaps on the
    // next frame.
    if (m_bCardIn && m_pCard) {
        if (m_pCard->GetPositionY() - m_fCardRestY <= kCardStep) {
            m_pCard->SetInitPosY(m_fCardRestY);
            m_bCardIn = false;
            StartLights();
            if (m_pHint) m_pHint->StopAnime();
        } else {
            m_pCard->MoveY(-kCardStep);
        }
    }
    if (m_bCardReturn && m_pCard) {
        // The card now moves up, so the difference is taken the other way round. A card let go
        // above its rest gives a negative value and snaps back at once.
        if (m_fCardRestY - m_pCard->GetPositionY() <= kCardStep) {
            m_pCard->SetPositionY(m_fCardRestY);
            m_bCardReturn = false;
        } else {
            m_pCard->MoveY(kCardStep);
        }
    }
    // A reveal that cannot be shown counts as ended, so the popup never hangs.
    if (m_bRevealing && (!m_pReveal || m_pReveal->IsAnimeDone())) EndReveal();
}

void CCLotteryPopup::OnTouchBegen(void* sender) {
    // Grabbing the card again stops its return, otherwise FixedUpdate would keep moving it up
    // while it is held.
    if (sender == m_pCard) m_bCardReturn = false;
}

void CCLotteryPopup::OnEnded(void* sender) {
    // A release counts only for the card itself, and not while the panels slide, the card comes in
    // or the reveal plays.
    if (!m_pCard || sender != m_pCard || m_bRevealing || m_bCardIn || m_bSliding) return;
    // The pull counts once the card's position is no higher than half its height: a card 200 high
    // must be at 100 or lower, and from 101 it goes back.
    if (m_pCard->GetPositionY() > 0.5f * m_pCard->GetHeight()) {
        m_bCardReturn = true;
        return;
    }
    m_bCardReturn = false;
    engine::Sprite* sprite = m_pCard->GetSprite();
    if (!sprite) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float x = sprite->getPositionX();
    // Raised before the flight: reordering a sprite while its own action runs is not safe.
    m_pCard->SetZOrder(kFlyZ);
    sprite->stopAllActions();
    // The card drops for 0.3 seconds, grows while below the window, then rises for 0.6 seconds to
    // mid-height at the same x. With a centred anchor, 0.6 of the height is half the card at scale
    // 1.2, so the change of size happens out of sight. The reveal starts only after the last move.
    sprite->runAction(engine::Sequence::createWith(
        engine::MoveTo::create(kPullOutSeconds, engine::Point(x, -0.6f * m_pCard->GetHeight())),
        engine::CallFunc::create([sprite] { sprite->setScale(kFlyScale); }),
        engine::MoveTo::create(kFlySeconds, engine::Point(x, 0.5f * win.height)),
        engine::CallFunc::create([this] { StartReveal(); })));
    if (m_pHint) m_pHint->RunAnime();
    CCAudioEx::Shared().PlaySound(kRevealSound);
    GuideManager::Instance()->CleanArrow();
}

void CCLotteryPopup::StartReveal() {
    // Set even when there is no reveal animation, since this flag is what lets FixedUpdate reach
    // EndReveal.
    m_bRevealing = true;
    if (m_pReveal) m_pReveal->RunAnime();
    if (!m_pLight) return;
    m_pLight->OnShow();
    // Tells OnHide to leave the light alone, so that it can still fade after the popup has closed.
    m_bLightShow = true;
    if (engine::Sprite* light = m_pLight->GetSprite()) {
        light->stopAllActions();
        // Starts the light fully transparent, so it does not flash at full strength before the
        // fade-in.
        light->setOpacity(0);
        light->runAction(engine::FadeIn::create(kLightInSeconds));
    }
}

void CCLotteryPopup::EndReveal() {
    // Must run while m_bLightShow is still true, or OnHide would hide the light before it could
    // fade out.
    OnMoveOut();
    if (m_pLight && m_pLight->GetSprite()) {
        engine::Sprite* light = m_pLight->GetSprite();
        // The fade-in may still be running and would work against the fade-out.
        light->stopAllActions();
        // Hidden on the next frame after the fade: hiding drops the sprite the action runs on.
        light->runAction(
            engine::Sequence::createWith(engine::FadeOut::create(kLightOutSeconds),
                                         engine::CallFunc::create([this] { m_bLightFaded = true; })));
    } else {
        // With no sprite there is no fade to report its end, so the flag is reset here.
        m_bLightShow = false;
    }
    // Told last, when the popup is already hidden and the music restored; the light may still be
    // fading for another second.
    if (m_pOwnerMenu) m_pOwnerMenu->OnEnded(this, "Change");
}
