/*
 * Plays the kill-count effect as a chain of actions that starts in play. A count of "1" runs the
 * word alone; another count runs the word, then aniEnd pops the number beside it. One hold on
 * BattlePlayer is taken at the start, and its token is handed back by the last action of whichever
 * branch ran.
 */
#include "pvp/replay/CManyKill.h"

#include "pvp/replay/BattlePlayer.h"
#include "pvp/replay/PvpArt.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "ui/ResFactory.h"

namespace {
const char* const kOneWord = "DuelOneKillWord";
const char* const kManyWord = "DuelDoubleKillWord";
const char* const kNumberPrefix = "DuelDoubleKillNum";
const char* const kFirstNumber = "DuelDoubleKillNum3.png";
constexpr float kFrameDelay = 0.05f;
constexpr float kPop = 1.5f, kPopTime = 0.15f, kNumberHold = 0.2f;
}  // namespace

CManyKill* CManyKill::create() {
    auto* node = new CManyKill();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool CManyKill::init() {
    if (!engine::Node::init()) return false;
    m_pWord = engine::Sprite::create();
    m_pWord->setVisible(false);
    addChild(m_pWord, 0, kTagWord);
    m_pNumber = PvpArt::MakeSprite("", kFirstNumber);
    addChild(m_pNumber, 0, kTagNumber);
    return true;
}

void CManyKill::play(const std::string& count) {
    setVisible(true);
    m_pNumber->setVisible(false);
    m_pWord->setVisible(true);
    m_pWord->stopAllActions();
    // The effect holds the step it plays in until its last part has ended.
    m_nToken = BattlePlayer::Instance()->hold();
    // The closing callback captures this copy, not the node, and asks Exists first because the
    // sequencer can be released while the word still plays.
    const int token = m_nToken;
    const bool one = count == "1";
    engine::Animation* animation =
        one ? ResFactory::Instance()->CreateAnim("", kOneWord, 0, 0, 1, kFrameDelay)
            : ResFactory::Instance()->CreateAnim("", kManyWord, 1, kManyWordFrames, 1, kFrameDelay);
    engine::FiniteTimeAction* then =
        one ? static_cast<engine::FiniteTimeAction*>(engine::CallFunc::create([token] {
            if (BattlePlayer::Exists()) BattlePlayer::Instance()->next(token);
        }))
            : engine::CallFunc::create([this, count] { aniEnd(count); });
    // The second action depends on the count: "1" hands the token back here, while other counts
    // leave the step held for aniEnd to finish.
    m_pWord->runAction(engine::Sequence::createWith(PvpArt::PlayOnce(animation), then));
}

void CManyKill::aniEnd(const std::string& count) {
    // A count of "4" asks for DuelDoubleKillNum4.png; when there is no such frame the number keeps
    // the picture it had.
    if (engine::SpriteFrame* frame = PvpArt::Frame("", kNumberPrefix + count + ".png"))
        m_pNumber->setDisplayFrame(frame);
    // The number is centred on the word's left edge, using the width the word has once its
    // animation is over.
    m_pNumber->setPosition(-m_pWord->getContentSize().width / 2, m_pNumber->getPositionY());
    m_pNumber->setScale(1);
    m_pNumber->setVisible(true);
    const int token = m_nToken;
    // The pop takes 0.15 s up to 1.5 times the size and 0.15 s back, then rests 0.2 s, so the step
    // is held for 0.5 s after the word.
    m_pNumber->runAction(engine::Sequence::createWith(
        engine::ScaleTo::create(kPopTime, kPop), engine::ScaleTo::create(kPopTime, 1),
        engine::DelayTime::create(kNumberHold), engine::CallFunc::create([token] {
            if (BattlePlayer::Exists()) BattlePlayer::Instance()->next(token);
        })));
}
