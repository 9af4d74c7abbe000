/*
 * Stages the duel with two fighter cards above two team panels, five effect sprites on top, and
 * one small operation per storyboard beat. The operations take the round and attack from
 * PVPManager, look up the values in PVPInfoManager and turn them into actions on cards, panels or
 * effects. Timed operations end in a BattlePlayer hold action, which keeps the step open until
 * they finish. DoAttackEnd and FightEnd move PVPManager on, so operations about the current attack
 * or round must come before them.
 */
#include "pvp/replay/CBattleLayer.h"

#include <string>

#include "pvp/replay/BattlePlayer.h"
#include "pvp/replay/CBattleInfo.h"
#include "pvp/replay/CBattleRole.h"
#include "pvp/PVPInfoManager.h"
#include "pvp/replay/PVPManager.h"
#include "pvp/replay/PvpArt.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "model/GameInfo.h"

namespace {
const char* const kKillWord = "DuelOneKillWord";
constexpr float kFrameDelay = 0.05f;
constexpr float kAttackEndHold = 0.5f;
constexpr float kFightEndHold = 1.0f;
constexpr float kFighterY = 0.43f;
constexpr float kBigEffect = 2;
constexpr int kZRole = 1, kZInfo = 2, kZEffect = 3;

// Retains the new animation before releasing the old one, so storing the animation a slot already
// holds cannot destroy it. Null just empties the slot, which is how the destructor lets go.
void Keep(engine::Animation*& slot, engine::Animation* animation) {
    if (animation) animation->retain();
    if (slot) slot->release();
    slot = animation;
}
}  // namespace

CBattleLayer* CBattleLayer::create() {
    return engine::CreateInitialised<CBattleLayer>();
}

CBattleLayer::~CBattleLayer() {
    for (engine::Animation** slot : {&m_pAttack, &m_pCrit, &m_pSlay, &m_pStalemate, &m_pKill})
        Keep(*slot, nullptr);
}

bool CBattleLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const PVPInfoManager* model = PVPInfoManager::Instance();
    const GameInfo& game = GameInfo::s_gameInfo;

    m_pOwnRole =
        CBattleRole::create(CBattleRole::kLeft, game.m_userInfo.m_strUserName,
                            static_cast<int>(game.m_userInfo.m_dLevel), PvpArt::GeneralPicture(0, true));
    m_pOppRole =
        CBattleRole::create(CBattleRole::kRight, game.m_userInfo.m_seizeFight.m_strOppName,
                            game.m_userInfo.m_seizeFight.m_byOppLevel, PvpArt::GeneralPicture(0, false));
    if (!m_pOwnRole || !m_pOppRole) return false;
    const engine::Size card = m_pOwnRole->getSize();
    // The cards meet at the window's centre line: with a window 960 wide and a card 300 wide they
    // stand at x 330 and 630. Vertically, cards sit above the line at 43% of the height and the
    // panels hang below it.
    m_ownPoint = engine::Point(0.5f * win.width - card.width / 2, kFighterY * win.height + card.height / 2);
    m_oppPoint = engine::Point(0.5f * win.width + card.width / 2, m_ownPoint.y);
    m_pOwnRole->setPosition(m_ownPoint);
    m_pOppRole->setPosition(m_oppPoint);
    addChild(m_pOwnRole, kZRole, kTagOwnRole);
    addChild(m_pOppRole, kZRole, kTagOppRole);

    m_pOwnInfo = CBattleInfo::create(kTeamSize, std::to_string(model->getAllFight(true)));
    m_pOppInfo = CBattleInfo::create(kTeamSize, std::to_string(model->getAllFight(false)));
    if (!m_pOwnInfo || !m_pOppInfo) return false;
    const engine::Size panel = m_pOwnInfo->getSize();
    m_pOwnInfo->setPosition(0.5f * win.width - panel.width / 2, kFighterY * win.height - panel.height / 2);
    m_pOppInfo->setPosition(0.5f * win.width + panel.width / 2, m_pOwnInfo->getPositionY());
    addChild(m_pOwnInfo, kZInfo, kTagOwnInfo);
    addChild(m_pOppInfo, kZInfo, kTagOppInfo);

    for (int tag = kTagKill; tag <= kTagStalemate; ++tag) {
        engine::Sprite* effect = engine::Sprite::create();
        effect->setVisible(false);
        if (tag == kTagSlay || tag == kTagStalemate) effect->setScale(kBigEffect);
        // Eff_Stalemate sets no position, unlike PlayEffect, so this sprite gets its place here.
        if (tag == kTagStalemate) effect->setPosition(0.5f * win.width, m_ownPoint.y);
        addChild(effect, kZEffect, tag);
    }
    Keep(m_pKill, PvpArt::RetainedAnimation(kKillWord, kFrameDelay));
    if (m_pKill) m_pKill->release();  // RetainedAnimation's reference; Keep holds its own
    initInfo();
    return true;
}

void CBattleLayer::initInfo() {
    const PVPInfoManager* model = PVPInfoManager::Instance();
    for (bool own : {true, false}) {
        CBattleInfo* info = getInfo(own);
        // SetInfo ignores an index beyond the panel's rows, so a sixth general is counted by the
        // panel but not listed.
        for (int i = 0; i < model->getGeneralCount(own); ++i)
            info->SetInfo(i, model->getGeneralName(i, own), model->getGeneralStar(i, own));
    }
}

void CBattleLayer::SetEffects(engine::Animation* attack, engine::Animation* crit, engine::Animation* slay,
                              engine::Animation* stalemate) {
    Keep(m_pAttack, attack);
    Keep(m_pCrit, crit);
    Keep(m_pSlay, slay);
    Keep(m_pStalemate, stalemate);
}

engine::Sprite* CBattleLayer::getEffect(int tag) const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(tag));
}

bool CBattleLayer::OwnAttacks() const {
    const PVPManager* m = PVPManager::Instance();
    return PVPInfoManager::Instance()->isSelfAttack(m->getRound(), m->getAttack());
}

// Plays one effect and holds the step until its last frame, when the hold action at the end of the
// sequence reports. Stopping the sprite first also drops the report of an unfinished run, so a tag
// can serve only one held effect per step. The tag must belong to a sprite made in init.
void CBattleLayer::PlayEffect(int tag, engine::Animation* animation, const engine::Point& at,
                              const char* sound) {
    engine::Sprite* effect = getEffect(tag);
    effect->stopAllActions();
    effect->setPosition(at);
    effect->setVisible(true);
    effect->runAction(
        engine::Sequence::createWith(PvpArt::PlayOnce(animation), BattlePlayer::Instance()->holdAction()));
    if (sound) GameInfo::s_gameInfo.m_audio.PlaySound(sound);
}

// The delay runs on the layer itself, not on an effect sprite, so HideAni does not cancel it and
// its report still arrives.
void CBattleLayer::Hold(float seconds) {
    runAction(engine::Sequence::createWith(engine::DelayTime::create(seconds),
                                           BattlePlayer::Instance()->holdAction()));
}

void CBattleLayer::Start() {
    HideAni();
    m_pOwnRole->Reset();
    m_pOppRole->Reset();
    BattlePlayer::Instance()->next();
}

void CBattleLayer::Attack() {
    const PVPInfoManager* model = PVPInfoManager::Instance();
    const int round = PVPManager::Instance()->getRound();
    // Both cards change to this round's generals before the lunge, which only the attacker's card
    // makes and which holds the step.
    for (bool own : {true, false})
        getRole(own)->SetGeneral(PvpArt::GeneralPicture(model->getGeneralIndex(round, own), own));
    getRole(OwnAttacks())->Attack(false);
}

void CBattleLayer::Eff_Att() {
    PlayEffect(kTagAttack, m_pAttack, getRolePoint(!OwnAttacks()), "pvp02");
}

void CBattleLayer::Eff_Crit() {
    PlayEffect(kTagCrit, m_pCrit, getRolePoint(!OwnAttacks()), "pvp03");
}

void CBattleLayer::Eff_Slay() {
    const bool own = OwnAttacks();
    const float toward = own ? 1.0f : -1.0f;  // the player's card stands on the left
    engine::Point at = getRolePoint(own);
    // Half a card from the attacker toward the opponent is the window's centre for either side:
    // with the cards at 330 and 630 and a width of 300, both sums give 480. Only the flip tells
    // the sides apart.
    at.x += toward * m_pOwnRole->getSize().width / 2;
    getEffect(kTagSlay)->setFlipX(!own);
    PlayEffect(kTagSlay, m_pSlay, at, "pvp05");
}

void CBattleLayer::Hurt() {
    getRole(!OwnAttacks())->Hurt();
}

void CBattleLayer::ShowHurtValue() {
    const PVPManager* m = PVPManager::Instance();
    getRole(!OwnAttacks())->ShowHurtValue(m->getRound(), m->getAttack(), false);
}

void CBattleLayer::ReduceHp() {
    const PVPInfoManager* model = PVPInfoManager::Instance();
    const PVPManager* m = PVPManager::Instance();
    const bool defender = !OwnAttacks();
    const int full = model->getHp(m->getRound(), defender);
    // A defender with 300 of 1200 points left gives 0.25. A full value of zero or less gives an
    // empty bar instead of a division by zero.
    const float fraction =
        full > 0 ? static_cast<float>(model->getCurHp(m->getRound(), m->getAttack(), defender)) / full : 0.0f;
    getRole(defender)->ReduceHp(fraction);
}

void CBattleLayer::DoAttackEnd() {
    HideAni();
    // The manager moves on before the wait, so the steps after this one read the next attack.
    PVPManager::Instance()->nextAttack();
    Hold(kAttackEndHold);
}

void CBattleLayer::Die() {
    // Only a round the player won fells the opponent's general; a drawn round shows the player's falling.
    const bool ownWon = PVPInfoManager::Instance()->getResult(PVPManager::Instance()->getRound()) == 1;
    getInfo(!ownWon)->Die();
    getRole(!ownWon)->Die();
}

// The effect plays over the winner's card, opposite the one Die fades. A draw is not a win for the
// player, so it plays over the opponent's card.
void CBattleLayer::Eff_Kill() {
    const bool ownWon = PVPInfoManager::Instance()->getResult(PVPManager::Instance()->getRound()) == 1;
    PlayEffect(kTagKill, m_pKill, getRolePoint(ownWon), nullptr);
}

void CBattleLayer::FightEnd() {
    PVPManager::Instance()->nextRound();
    Hold(kFightEndHold);
}

// The animation loops until HideAni stops it, so it must not hold the step: a hold action after an
// endless one would never run. With no frames the sprite is shown without an action.
void CBattleLayer::Eff_Stalemate() {
    engine::Sprite* effect = getEffect(kTagStalemate);
    effect->stopAllActions();
    effect->setVisible(true);
    if (m_pStalemate && !m_pStalemate->getFrames().empty())
        effect->runAction(engine::RepeatForever::create(engine::Animate::create(m_pStalemate)));
    BattlePlayer::Instance()->next();
}

void CBattleLayer::RunBack() {
    m_pOwnRole->RunBack();
    m_pOppRole->RunBack();
    BattlePlayer::Instance()->next();
}

// Each card holds the step for its own dash, so the step waits for two reports.
void CBattleLayer::Run() {
    m_pOwnRole->Run();
    m_pOppRole->Run();
}

// Stopping an effect also discards its hold action, so this must not run in a step that still
// waits for that effect.
void CBattleLayer::HideAni() {
    for (int tag = kTagKill; tag <= kTagStalemate; ++tag) {
        engine::Sprite* effect = getEffect(tag);
        effect->stopAllActions();
        effect->setVisible(false);
    }
}

void CBattleLayer::DoStart() {
    HideAni();
    m_pOwnInfo->DoStart();
    m_pOppInfo->DoStart();
    m_pOwnRole->Reset();
    m_pOppRole->Reset();
}

// The names are greyed from the fight's totals, not from the deaths played so far, so the defeats
// also show when a skip passed over the Die operations.
void CBattleLayer::DoEnd() {
    HideAni();
    // A drawn round counts as a defeat for both sides.
    const PVPInfoManager* model = PVPInfoManager::Instance();
    m_pOppInfo->DoEnd(model->getWinRound(true));
    m_pOwnInfo->DoEnd(model->getWinRound(false));
}
