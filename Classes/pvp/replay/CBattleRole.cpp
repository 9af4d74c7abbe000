/*
 * Draws one fighter's card: frame, name, level, health bar, general's picture and a floating
 * damage number, mirrored for the left side. The battle layer calls its methods as storyboard
 * beats, and the picture, bar or number then runs the action. Timed beats finish with a
 * BattlePlayer hold action, so the step waits for them. Movements and fades leave their mark on
 * the shared picture sprite, and Reset brings it back to rest.
 */
#include "pvp/replay/CBattleRole.h"

#include <algorithm>
#include <cmath>

#include "pvp/replay/BattlePlayer.h"
#include "pvp/replay/CCShake.h"
#include "pvp/PVPInfoManager.h"
#include "pvp/replay/PvpArt.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "foundation/CCLanguageInfo.h"

namespace {
const char* const kCardFrame = "DuelFrameRightPng.png";
const char* const kOverlayRight = "DuelFrameRight.png";
const char* const kOverlayLeft = "DuelFrameLeft.png";
const char* const kBloodSheet = "MainDuelPvp";
const char* const kBloodFrame = "DuelFrameBlood";
const char* const kLevelMap = "GeneralsLvNum.png";
const char* const kHurtMap = "BattleNumDot.png";
// Cells 2 to 4 of the level map, addressed from '0', form the caption. The level label addresses
// the map from '+', five characters before '0', so its digits start at cell 5.
const char* const kLevelCaption = "234";
constexpr float kNameFont = 24;
const engine::Size kNameBox(128, 32);
constexpr unsigned kLevelCellW = 16, kLevelCellH = 22;
constexpr unsigned kHurtCellW = 30, kHurtCellH = 32;
const engine::Point kHurtRest(50, 100);
// The damage number lies above the overlay so that the card's border cannot cover it; the name and
// level lie above both.
constexpr int kZFrame = 1, kZPicture = 2, kZBar = 3, kZOverlay = 4, kZHurt = 6, kZText = 7;

// Lunge of an attack: wind up, wait, strike, back, wait (0.5 s in all).
constexpr float kWindUp = 150, kWindUpTime = 0.2f, kWindUpHold = 0.1f;
constexpr float kStrike = 250, kStrikeTime = 0.05f, kBackTime = 0.05f, kAttackHold = 0.1f;
constexpr float kTintTime = 0.1f, kHurtShakeTime = 0.3f, kHurtShake = 5;
constexpr float kHurtRise = 100, kHurtRiseTime = 1.0f;
constexpr float kHpTime = 0.2f;
constexpr float kDieTime = 0.5f;
constexpr float kRunShare = 0.3f, kRunTime = 0.1f;
constexpr float kStalemateShakeTime = 0.1f, kStalemateShake = 5;
}  // namespace

const engine::Point CBattleRole::kPicturePoint(0, -50);

// The picture may be null, in which case the card starts with an empty sprite that SetGeneral can
// fill later.
CBattleRole* CBattleRole::create(int role, const std::string& name, int level, engine::SpriteFrame* picture) {
    auto* node = new CBattleRole();
    if (!node->init(role, name, level, picture)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool CBattleRole::init(int role, const std::string& name, int level, engine::SpriteFrame* picture) {
    if (!engine::Node::init()) return false;
    // Any role other than kLeft is treated as the right side.
    m_nRole = role == kLeft ? kLeft : kRight;
    const bool left = m_nRole == kLeft;

    engine::Sprite* frame = PvpArt::MakeSprite("", kCardFrame);
    // The frame art is drawn for the right card, so the left one mirrors it.
    frame->setFlipX(left);
    addChild(frame, kZFrame, kTagFrame);
    m_size = frame->getContentSize();
    const float w = m_size.width, h = m_size.height;

    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    m_pName = engine::LabelTTF::create(name, font, kNameFont, kNameBox, engine::TextHAlignment::Center);
    m_pName->setPosition(w * (left ? -0.24f : -0.06f), 0.43f * h + 13);
    addChild(m_pName, kZText);

    engine::LabelAtlas* caption =
        engine::LabelAtlas::create(kLevelCaption, kLevelMap, kLevelCellW, kLevelCellH, '0');
    caption->setPosition(w * (left ? -0.01f : 0.18f), 0.43f * h);
    addChild(caption, kZText);
    m_pLevel = engine::LabelAtlas::create(std::to_string(level), kLevelMap, kLevelCellW, kLevelCellH, '+');
    m_pLevel->setPosition(caption->getPositionX() + caption->getContentSize().width, 0.43f * h);
    addChild(m_pLevel, kZText);

    m_pHurt = engine::LabelAtlas::create("0", kHurtMap, kHurtCellW, kHurtCellH, '0');
    m_pHurt->setVisible(false);
    addChild(m_pHurt, kZHurt, kTagHurt);

    m_pHp = engine::ProgressTimer::create(PvpArt::MakeSprite(kBloodSheet, kBloodFrame));
    m_pHp->setType(engine::ProgressTimer::Type::Bar);
    // A midpoint at the left edge and a change rate along x only make the bar shrink horizontally
    // toward its left end.
    m_pHp->setMidpoint(engine::Point(0, 0));
    m_pHp->setBarChangeRate(engine::Point(1, 0));
    m_pHp->setAnchorPoint(engine::Point(0, 0));
    m_pHp->setPercentage(100);
    m_pHp->setPosition(w * (left ? -0.438f : -0.162f), 0.383f * h);
    addChild(m_pHp, kZBar, kTagHp);

    addChild(PvpArt::MakeSprite("", left ? kOverlayLeft : kOverlayRight), kZOverlay);

    m_pPicture = picture ? engine::Sprite::createWithSpriteFrame(picture) : engine::Sprite::create();
    m_pPicture->setFlipX(left);
    m_pPicture->setPosition(kPicturePoint);
    // Kept because Hurt tints the picture; Reset restores this colour if a tint was cut short.
    m_pictureColour = m_pPicture->getColor();
    addChild(m_pPicture, kZPicture, kTagPicture);
    return true;
}

// Returns the card to its state at the start of a fight. Actions are stopped before values are
// set, or a running one would overwrite them on the next frame. Stopped sequences no longer
// report, so this must not run while the current step waits for one of them.
void CBattleRole::Reset() {
    m_hurtRest = kHurtRest;
    m_pHurt->stopAllActions();
    m_pHurt->setPosition(left() ? -m_hurtRest.x : m_hurtRest.x, m_hurtRest.y);
    m_pHurt->setVisible(false);
    m_pHurt->setOpacity(255);
    m_pHp->stopAllActions();
    m_pHp->setPercentage(100);
    m_pPicture->stopAllActions();
    m_pPicture->setPosition(kPicturePoint);
    m_pPicture->setOpacity(255);
    m_pPicture->setColor(m_pictureColour);
}

// A null frame keeps the previous general's picture.
void CBattleRole::SetGeneral(engine::SpriteFrame* frame) {
    if (frame) m_pPicture->setDisplayFrame(frame);
}

// The lunge uses relative moves, so x is first put back to 0, the resting x. Winding up by 150 and
// striking back by 250 ends 100 past rest on the other side; the absolute MoveTo then returns to
// the exact resting point, so errors do not add up over attacks.
void CBattleRole::Attack(bool) {
    m_pPicture->setPositionX(0);
    const float dir = Toward();
    m_pPicture->runAction(engine::Sequence::createWith(
        engine::MoveBy::create(kWindUpTime, engine::Point(dir * kWindUp, 0)),
        engine::DelayTime::create(kWindUpHold),
        engine::MoveBy::create(kStrikeTime, engine::Point(-dir * kStrike, 0)),
        engine::MoveTo::create(kBackTime, kPicturePoint), engine::DelayTime::create(kAttackHold),
        BattlePlayer::Instance()->holdAction()));
}

// The step is held for 0.5 s: 0.1 for each tint and 0.3 for the shake.
void CBattleRole::Hurt() {
    // A red flash (green and blue taken out), back to white, then a short shake.
    m_pPicture->runAction(engine::Sequence::createWith(
        engine::TintBy::create(kTintTime, 0, -255, -255), engine::TintTo::create(kTintTime, 255, 255, 255),
        CCShake::create(kHurtShakeTime, kHurtShake, kHurtShake), BattlePlayer::Instance()->holdAction()));
}

// The number starts 50 left or right of the card's origin, depending on the side, then rises 100
// while fading for one second. Position and opacity are set again each time because the previous
// run left it raised and transparent.
void CBattleRole::ShowHurtValue(int round, int attack, bool) {
    m_pHurt->stopAllActions();
    m_pHurt->setPosition(left() ? -m_hurtRest.x : m_hurtRest.x, m_hurtRest.y);
    m_pHurt->setString(std::to_string(PVPInfoManager::Instance()->getHurtValue(round, attack)));
    m_pHurt->setOpacity(255);
    m_pHurt->setVisible(true);
    m_pHurt->runAction(engine::Sequence::createWith(
        engine::Spawn::createWith(engine::MoveBy::create(kHurtRiseTime, engine::Point(0, kHurtRise)),
                                  engine::FadeOut::create(kHurtRiseTime)),
        BattlePlayer::Instance()->holdAction()));
}

// Moves the bar from the percentage it shows now to the new one, so successive hits continue from
// each other. A fraction of 0.25 gives 25, 1.3 is cut to 100 and a negative one gives 0.
void CBattleRole::ReduceHp(float fraction) {
    // NaN counts as empty.
    const float to = (fraction >= 0 ? std::min(fraction, 1.0f) : 0.0f) * 100;
    m_pHp->runAction(
        engine::Sequence::createWith(engine::ProgressFromTo::create(kHpTime, m_pHp->getPercentage(), to),
                                     BattlePlayer::Instance()->holdAction()));
}

// The picture stays transparent after the fade and SetGeneral does not change that, so Reset must
// run before the next general can be seen.
void CBattleRole::Die() {
    m_pPicture->runAction(engine::Sequence::createWith(engine::FadeOut::create(kDieTime),
                                                       BattlePlayer::Instance()->holdAction()));
}

void CBattleRole::Run() {
    // Toward the centre: the left card moves right, the right card left. The step waits for the dash.
    const float dir = left() ? 1.0f : -1.0f;
    // On a card 300 wide the dash covers 90. The move is relative and the picture stays there
    // until RunBack or Reset.
    m_pPicture->runAction(engine::Sequence::createWith(
        engine::MoveBy::create(kRunTime, engine::Point(dir * kRunShare * m_size.width, 0)),
        BattlePlayer::Instance()->holdAction()));
}

// Jumps back at once instead of moving. Stopping the actions also ends the endless shake of
// Slalemate, which runs on the same picture.
void CBattleRole::RunBack() {
    m_pPicture->stopAllActions();
    m_pPicture->setPosition(kPicturePoint);
}

// The shake has no end, so it cannot hold the step; the call reports at once and the shake goes on
// into later steps.
void CBattleRole::Slalemate() {
    m_pPicture->runAction(
        engine::RepeatForever::create(CCShake::create(kStalemateShakeTime, kStalemateShake, 0)));
    BattlePlayer::Instance()->next();
}
