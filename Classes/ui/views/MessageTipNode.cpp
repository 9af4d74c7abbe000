/*
 * Shows a short banner with a success text, or with a failure title and detail. Both run methods
 * go the same way: Prepare clears what the last tip left, the matching picture is set and the
 * texts are laid out on it, and runAction starts the animation. At its end callfuncEnd hides the
 * whole node, and the node can then be used again.
 */
#include "MessageTipNode.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/ResourceManager.h"

namespace {
const char kAtlas[] = "MainTipPic";
const char kSuccessFrame[] = "TipMixingSussess.png";
const char kFailFrame[] = "TipMixingFailed.png";
}  // namespace

MessageTipNode* MessageTipNode::create(CCGameLayer* layer) {
    auto* node = new MessageTipNode();
    node->initWith(layer);
    node->autorelease();
    return node;
}

bool MessageTipNode::initWith(CCGameLayer*) {
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    // Starts without a picture; the run methods set one. Both labels are its children, so they
    // move with it.
    m_pBackground = engine::Sprite::create();
    addChild(m_pBackground);
    m_pTitle = engine::LabelTTF::create("", font, kFontSize);
    m_pBackground->addChild(m_pTitle);
    m_pDetail = engine::LabelTTF::create("", font, kFontSize, engine::Size(), engine::TextHAlignment::Center,
                                         engine::TextVAlignment::Center);
    m_pBackground->addChild(m_pDetail);
    return true;
}

void MessageTipNode::Prepare(bool withDetail) {
    setVisible(true);
    m_pDetail->setVisible(withDetail);
    // The last tip left the banner raised and faded out, or still moving. Stopping its actions
    // also drops its pending callfuncEnd, which would hide the new tip too early.
    m_pBackground->setPosition(0, 0);
    m_pBackground->setOpacity(255);
    m_pBackground->stopAllActions();
    // Loaded before the callers look up their frame by name.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ResourceManager::GetResourceName(kAtlas) +
                                                                    ".plist");
}

void MessageTipNode::runWithSuccessed(const std::string& text) {
    Prepare(false);
    if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().spriteFrameByName(kSuccessFrame)) {
        m_pBackground->setDisplayFrame(f);
        // Read after the frame is set, since the sprite takes its size from the frame. A picture
        // of 500 by 200 puts the title at 150, 46.
        const engine::Size s = m_pBackground->getContentSize();
        m_pTitle->setPosition(s.width * 0.3f, s.height * 0.23f);
        m_pTitle->setHorizontalAlignment(engine::TextHAlignment::Right);
        m_pTitle->setVerticalAlignment(engine::TextVAlignment::Center);
    } else {
        engine::log("--MessageTipNode::runWithSuccessed: no frame %s", kSuccessFrame);
    }
    // Outside the frame check, so the text is shown and the tip runs even when the picture is not
    // found.
    m_pTitle->setString(text);
    runAction();
}

void MessageTipNode::runWithFailed(const std::string& title, const std::string& detail) {
    Prepare(true);
    if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().spriteFrameByName(kFailFrame)) {
        m_pBackground->setDisplayFrame(f);
        const engine::Size s = m_pBackground->getContentSize();
        m_pTitle->setPosition(s.width * 0.4f, s.height * 0.13f);
        m_pTitle->setHorizontalAlignment(engine::TextHAlignment::Right);
        m_pTitle->setVerticalAlignment(engine::TextVAlignment::Center);
        // On a picture of 500 by 200 the title is at 200, 26 and the detail at 375, 56.
        m_pDetail->setPosition(s.width * 0.75f, s.height * 0.28f);
    } else {
        engine::log("--MessageTipNode::runWithFailed: no frame %s", kFailFrame);
    }
    m_pTitle->setString(title);
    m_pDetail->setString(detail);
    runAction();
}

void MessageTipNode::runAction() {
    // The rise and the fade run side by side. The rise starts at once and takes the full 3 s,
    // while the fade waits 1.5 s and then takes 1.5 s, so halfway through the banner is 125 up and
    // still opaque. Both end together, and callfuncEnd follows.
    m_pBackground->runAction(engine::Sequence::createWith(
        engine::Spawn::createWith(engine::Sequence::createWith(engine::DelayTime::create(kHoldSeconds),
                                                               engine::FadeOut::create(kFadeSeconds)),
                                  engine::MoveTo::create(kRiseSeconds, engine::Point(0, kRise))),
        engine::CallFunc::create([this] { callfuncEnd(); })));
}

void MessageTipNode::callfuncEnd() {
    // Visibility doubles as the busy flag: MessageTipTransform::IsInAction reads it.
    setVisible(false);
}
