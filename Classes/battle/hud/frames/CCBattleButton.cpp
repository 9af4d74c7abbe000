/*
 * Carries a two-picture button through a press: the touch start shows the pressed picture, moves
 * track whether the finger is on the button, and the end restores the picture and calls DoTouched
 * if the finger is still there. RunAnime and StopAnime also enter the button in its layer's touch
 * set and take it out.
 */
#include "battle/hud/frames/CCBattleButton.h"

#include "battle/BattleManager.h"
#include "engine/Log.h"
#include "model/GameInfo.h"
#include "ui/CCGameLayer.h"

const char* const CCBattleButton::kClickSound = "but002";

CCBattleButton::~CCBattleButton() {
    // The layer may be gone before the button, so it is checked before use; a live one must not
    // keep a pointer to a deleted button.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}

bool CCBattleButton::Init(const std::string& group, const std::string& name, CCGameLayer* layer) {
    // The order matters: the plain picture becomes frame 0, kFrameNormal, and the Click one frame
    // 1, kFramePressed.
    if (!CCAnimeEx::Init(group, {name + ".png", name + "Click.png"}, layer, 1)) {
        engine::log("--CCBattleButton::Init: button \"%s\" has no pictures", name.c_str());
        return false;
    }
    RunAnime();
    return true;
}

void CCBattleButton::RunAnime() {
    // An existing sprite means the button already runs, so a repeated call does not enter it in
    // the touch set again.
    if (m_pSprite || !CCGameLayer::IsLive(m_pLayer)) return;
    m_pLayer->AddTouchTransform(this);
    CCAnimeEx::RunAnime();
    // The two pictures are states, not an animation: the button never joins the loop set.
    m_pLayer->DelLoopSetTransform(this);
    ShowButtonFrame(kFrameNormal);
}

void CCBattleButton::StopAnime() {
    CCAnimeEx::StopAnime();
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
    m_bPressed = m_bTouchInside = false;
}

void CCBattleButton::ShowButtonFrame(int index) {
    m_nFrameIndex = index;
    ShowFrame(index);
}

void CCBattleButton::TouchBegan(engine::Touch*, void*) {
    if (!m_bPressed) {
        ShowButtonFrame(kFramePressed);
        m_bPressed = true;
    }
    m_bTouchInside = true;
}

void CCBattleButton::TouchMoved(engine::Touch* touch, void*) {
    const bool on = ContainsTouchLocation(touch);
    if (m_bTouchInside && !on)
        m_bTouchInside = false;
    else if (!m_bTouchInside && on)
        m_bTouchInside = true;
}

void CCBattleButton::TouchEnded(engine::Touch* touch, void*) {
    if (m_bPressed) {
        ShowButtonFrame(kFrameNormal);
        m_bPressed = false;
    }
    // The position is tested again because the finger may have left since the last move.
    const bool act = m_bTouchInside && ContainsTouchLocation(touch);
    // The press state is cleared before DoTouched, so an override finds the button at rest.
    m_bTouchInside = false;
    if (act) DoTouched();
}

void CCBattleButton::TouchCancelled(engine::Touch*, void*) {
    if (m_bPressed) ShowButtonFrame(kFrameNormal);
    m_bPressed = m_bTouchInside = false;
}

void CCBattleButton::DoTouched() {
    GameInfo::s_gameInfo.m_audio.PlaySound(kClickSound, false);
}

void CCBattleButton::SetSceneEntry(int16_t type) {
    GameInfo::s_gameInfo.m_sBattleResult = type;
}

void CCBattleButton::Leave() {
    BattleManager::s_bChangeScene = true;
}
