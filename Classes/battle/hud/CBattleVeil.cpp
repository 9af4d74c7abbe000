/*
 * Builds a battle banner from up to three pictures and plays it as parallel action sequences.
 * create picks the frame names by kind, and init hangs the parts on the node under fixed tags, by
 * which play and callFun find them again, so a missing picture simply drops out. play counts the
 * sequences it starts in m_nWaiting; each ends in callFun, which counts down and, at zero, clears
 * m_bPlaying and starts the fade if one is wanted.
 */
#include "CBattleVeil.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "ui/ResFactory.h"

const char* const CBattleVeil::VictoryPanel = "BattleVictoryPanel.png";
const char* const CBattleVeil::BattleVictoryLeft = "BattleVictoryLeft.png";
const char* const CBattleVeil::BattleVictoryRightBegin = "BattleVictoryRightBegin.png";
const char* const CBattleVeil::BattleVictoryRightVictory = "BattleVictoryRightVictory.png";
const char* const CBattleVeil::LosePanel = "BattleLosePanel.png";
const char* const CBattleVeil::BattleLoseLeft = "BattleLoseLeft.png";
const char* const CBattleVeil::BattleLoseRightLose = "BattleLoseRightLose.png";
const char* const CBattleVeil::kPack = "MainDuelPvp";

CBattleVeil* CBattleVeil::create(int kind) {
    ResFactory::Instance()->Load(kPack);
    std::string panel, left, right;
    switch (kind) {
        case kBegin:
            panel = VictoryPanel, left = BattleVictoryLeft, right = BattleVictoryRightBegin;
            break;
        case kVictory:
            panel = VictoryPanel, left = BattleVictoryLeft, right = BattleVictoryRightVictory;
            break;
        case kLose:
            panel = LosePanel, left = BattleLoseLeft, right = BattleLoseRightLose;
            break;
        // The three names stay empty, so AddPart adds nothing and the caller still gets a valid
        // veil, one whose play ends at once.
        default:
            engine::log("--CBattleVeil::create: kind %d has no pictures", kind);
            break;
    }
    auto* veil = new CBattleVeil();
    if (!veil->init(panel, left, right, kind == kBegin)) {
        delete veil;
        return nullptr;
    }
    veil->autorelease();
    return veil;
}

engine::Sprite* CBattleVeil::AddPart(const std::string& frame, int tag) {
    if (frame.empty()) return nullptr;
    engine::Sprite* part =
        engine::Sprite::createWithSpriteFrame(ResFactory::Instance()->GetSpriteFrame(kPack, frame));
    if (!part) {
        engine::log("--CBattleVeil::init: no frame \"%s\"", frame.c_str());
        return nullptr;
    }
    addChild(part, 0, tag);
    return part;
}

bool CBattleVeil::init(const std::string& panel, const std::string& left, const std::string& right,
                       bool fadeOut) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Child positions count from this point, so play can mirror the two sides by sign alone.
    setPosition(win.width / 2, win.height / 2);
    AddPart(panel, kTagPanel);
    AddPart(left, kTagLeft);
    AddPart(right, kTagRight);
    m_bFadeOut = fadeOut;
    m_bPlaying = false;
    return true;
}

void CBattleVeil::play() {
    m_bPlaying = true;
    setVisible(true);
    m_nWaiting = 0;
    const float halfWin = engine::Director::getInstance().getWinSize().width / 2;
    if (engine::Node* panel = getChildByTag(kTagPanel)) {
        ++m_nWaiting;
        // On a replay this drops the earlier sequence with its pending callFun, which would
        // otherwise count down the new run.
        panel->stopAllActions();
        panel->setVisible(true);
        panel->setOpacity(255);
        panel->runAction(engine::Sequence::createWith(engine::FadeIn::create(kPanelFadeIn),
                                                      engine::DelayTime::create(kPanelHold),
                                                      engine::CallFunc::create([this] { callFun(); })));
    }
    const int sides[2][2] = {{kTagLeft, -1}, {kTagRight, 1}};
    for (const auto& side : sides) {
        engine::Node* part = getChildByTag(side[0]);
        if (!part) continue;
        ++m_nWaiting;
        const float dir = static_cast<float>(side[1]);
        part->stopAllActions();
        part->setVisible(true);
        // A finished fade leaves the part transparent and the slide does not touch opacity, so a
        // replay has to restore it.
        part->setOpacity(255);
        // In a window 960 wide the left part starts at -(480 + 100) = -580; a picture 400 wide
        // stops at -200, half its width from the middle.
        part->setPosition(dir * (halfWin + kSideStartBeyond), part->getPositionY());
        const engine::Point to(dir * part->getContentSize().width / 2, part->getPositionY());
        part->runAction(engine::Sequence::createWith(engine::MoveTo::create(kSideSlide, to),
                                                     engine::DelayTime::create(kSideHold),
                                                     engine::CallFunc::create([this] { callFun(); })));
    }
    // Nothing to wait for: the banner has ended as soon as it started.
    if (m_nWaiting == 0) m_bPlaying = false;
}

void CBattleVeil::callFun() {
    // With three parts the count goes 3, 2, 1, 0. The sides end after 0.2 + 0.7 = 0.9 s and the
    // panel after 0.5 + 0.5 = 1 s, so the panel normally ends the run.
    if (m_nWaiting > 0) --m_nWaiting;
    if (m_nWaiting > 0) return;
    m_bPlaying = false;
    // The playing flag is already clear here, so it does not cover the fade.
    if (!m_bFadeOut) return;
    for (int tag : {kTagPanel, kTagLeft, kTagRight})
        if (engine::Node* part = getChildByTag(tag)) part->runAction(engine::FadeOut::create(kFadeOut));
}
