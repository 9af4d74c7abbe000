/*
 * Shows the versus picture that opens each round: a backdrop, a flash and the two generals'
 * portraits sliding into place. init creates all four nodes once and hides them; ShowVs then shows
 * them for the current round of PVPManager, and HideVs clears them and moves the sequencer on. The
 * portraits' sequences end with BattlePlayer's hold action, which ties the slide and pause to the
 * step.
 */
#include "pvp/replay/CPopLayer.h"

#include "pvp/replay/BattlePlayer.h"
#include "pvp/PVPInfoManager.h"
#include "pvp/replay/PVPManager.h"
#include "pvp/replay/PvpArt.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "model/GameInfo.h"

namespace {
const char* const kBackdrop = "DuelBackGray.png";
const char* const kFlash = "DuelFlashVs";
const char* const kSound = "pvp01";
constexpr float kBackdropScale = 300;
constexpr float kFlashRise = 100, kFlashScale = 1.3f, kFlashDelay = 0.05f;
constexpr float kSlideTime = 0.2f, kStayTime = 1.2f;
constexpr int kZBackdrop = 1, kZPortrait = 2, kZFlash = 3;
}  // namespace

CPopLayer* CPopLayer::create() {
    return engine::CreateInitialised<CPopLayer>();
}

CPopLayer::~CPopLayer() {
    if (m_pFlash) m_pFlash->release();
}

bool CPopLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::Sprite* backdrop = PvpArt::MakeSprite("", kBackdrop);
    backdrop->setScale(kBackdropScale);
    backdrop->setPosition(win.width / 2, win.height / 2);
    addChild(backdrop, kZBackdrop, kTagBackdrop);

    engine::Sprite* flash = engine::Sprite::create();
    flash->setPosition(win.width / 2, win.height / 2 + kFlashRise);
    flash->setScale(kFlashScale);
    addChild(flash, kZFlash, kTagFlash);
    // The animation is kept for reuse in every round, so the layer holds its own reference until
    // the destructor.
    m_pFlash = PvpArt::RetainedAnimation(kFlash, kFlashDelay);

    // Both portraits start as the player's first general; each round's versus sets its own.
    engine::SpriteFrame* first = PvpArt::GeneralPicture(0, true);
    // Without a picture an empty sprite is used, so the portrait's tag still has a child for
    // HideAll.
    m_pOwn = first ? engine::Sprite::createWithSpriteFrame(first) : engine::Sprite::create();
    m_pOpp = first ? engine::Sprite::createWithSpriteFrame(first) : engine::Sprite::create();
    m_pOwn->setFlipX(true);
    addChild(m_pOwn, kZPortrait, kTagOwnPortrait);
    addChild(m_pOpp, kZPortrait, kTagOppPortrait);
    const engine::Size tex = m_pOwn->getContentSize();
    m_left = engine::Point(0.35f * tex.width, 0.5f * tex.height);
    // The places mirror each other across the window. With a 400 by 600 portrait in a 960 by 640
    // window, m_left is (140, 300) and m_right is (820, 340).
    m_right = engine::Point(win.width - 0.35f * tex.width, win.height - 0.5f * tex.height);
    HideAll();
    return true;
}

void CPopLayer::HideAll() {
    // The loop needs a child under each tag from the backdrop to the opponent's portrait, so init
    // may call this only after adding them all.
    for (int tag = kTagBackdrop; tag <= kTagOppPortrait; ++tag) {
        engine::Node* child = getChildByTag(tag);
        child->stopAllActions();
        child->setVisible(false);
    }
}

void CPopLayer::ShowVs() {
    engine::Node* flash = getChildByTag(kTagFlash);
    flash->stopAllActions();
    flash->setVisible(true);
    // A flash without frames is not animated, but the rest of the versus still plays.
    if (m_pFlash && !m_pFlash->getFrames().empty()) flash->runAction(engine::Animate::create(m_pFlash));
    getChildByTag(kTagBackdrop)->setVisible(true);
    GameInfo::s_gameInfo.m_audio.PlaySound(kSound);
    createVs(m_pOwn, true);
    createVs(m_pOpp, false);
}

void CPopLayer::createVs(engine::Sprite* portrait, bool own) {
    if (!portrait) return;
    const PVPInfoManager* model = PVPInfoManager::Instance();
    const int round = PVPManager::Instance()->getRound();
    const int general = model->getGeneralIndex(round, own);
    // When the picture is missing the portrait keeps the one from before.
    if (engine::SpriteFrame* frame = PvpArt::GeneralPicture(general, own)) portrait->setDisplayFrame(frame);
    portrait->stopAllActions();
    portrait->setVisible(true);
    // Both portraits stand at this one height, so only the x of getTarget is used below.
    const float y = m_right.y - kDrop;
    // A general who fights on keeps his place; a new one comes in from outside the window.
    if (round == 0 || general != model->getGeneralIndex(round - 1, own)) {
        const float winW = engine::Director::getInstance().getWinSize().width;
        portrait->setPosition(own ? -kOffScreen : winW + kOffScreen, y);
    }
    // The slide of 0.2 s and the stay of 1.2 s put the hold action at 1.4 s. A general who stayed
    // runs the same sequence, which keeps both sides in time.
    portrait->runAction(engine::Sequence::createWith(
        engine::MoveTo::create(kSlideTime, engine::Point(getTarget(own).x, y)),
        engine::DelayTime::create(kStayTime), BattlePlayer::Instance()->holdAction()));
}

void CPopLayer::HideVs() {
    HideAll();
    // Hiding starts no action that could end the step later, so the sequencer is advanced
    // directly.
    BattlePlayer::Instance()->next();
}

void CPopLayer::Reset() {
    HideAll();
}
