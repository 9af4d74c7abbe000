/*
 * Scrolls a row of coloured labels across the window and reports when the message is over.
 * runWithString lays the pieces out in a container, and a repeated action moves that container and
 * calls callbackMoveEnd after each pass. callbackMoveEnd counts the passes down in m_nRepeats and,
 * after the last one, hides the band and calls the end callback, which is static and so shared by
 * every marquee.
 */
#include "MarqueeNode.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCLanguageInfo.h"
#include "ui/ResFactory.h"

MarqueeNode::EndCallback MarqueeNode::s_pEndCallback = nullptr;

void MarqueeNode::ReportEnd() {
    if (s_pEndCallback) s_pEndCallback();
}

MarqueeNode* MarqueeNode::create(const std::string& atlas, const std::string& bandFrame) {
    auto* node = new MarqueeNode();
    node->initWith(atlas, bandFrame);
    node->autorelease();
    return node;
}

bool MarqueeNode::initWith(const std::string& atlas, const std::string& bandFrame) {
    // The band is optional: empty names skip it and a missing frame is logged, but the container
    // is made in each case.
    if (!atlas.empty() && !bandFrame.empty()) {
        m_pBand =
            engine::Sprite::createWithSpriteFrame(ResFactory::Instance()->GetSpriteFrame(atlas, bandFrame));
        if (m_pBand) {
            m_pBand->setAnchorPoint(engine::Point(0, 0));
            m_pBand->setPosition(0, 0);
            m_pBand->setScaleX(kBandScaleX);
            m_pBand->setScaleY(kBandScaleY);
            m_pBand->setOpacity(kBandOpacity);
            addChild(m_pBand);
            m_pBand->setVisible(false);
        } else {
            engine::log("--MarqueeNode::initWith: no band frame %s", bandFrame.c_str());
        }
    }
    m_pContainer = engine::Node::create();
    addChild(m_pContainer);
    return true;
}

void MarqueeNode::runWithString(const std::vector<MarqueeMsg>& pieces, float seconds, int repeats) {
    if (!m_pContainer) return;
    if (m_pBand) m_pBand->setVisible(true);
    // A count below 1 still plays the message once, so that its end is reported.
    m_nRepeats = repeats < 1 ? 1 : repeats;
    const float winW = engine::Director::getInstance().getWinSize().width;
    m_pContainer->removeAllChildren(true);
    // Stopping the old scroll also drops its pending callback, which would otherwise count against
    // the new message's repeats.
    m_pContainer->stopAllActions();
    m_pContainer->setPosition(winW, 0);
    m_fTotalWidth = 0;
    // With nothing to scroll the end is reported at once, inside this call.
    if (pieces.empty()) {
        ReportEnd();
        return;
    }
    const std::string& font = CCLanguageInfo::s_languageInfo.m_strFontName;
    for (const MarqueeMsg& piece : pieces) {
        engine::LabelTTF* label = engine::LabelTTF::create(piece.m_strText, font, kFontSize);
        label->setAnchorPoint(engine::Point(0, 0));
        label->setPosition(m_fTotalWidth, 0);
        label->setColor(piece.m_color);
        m_pContainer->addChild(label);
        // Each piece starts where the last one ended: widths 100 and 60 put the second at x 100
        // and make the total 160. In a window 960 wide the container then runs from 960 to -160,
        // and as the time is fixed, longer messages move faster.
        m_fTotalWidth += label->getContentSize().width;
    }
    m_pContainer->runAction(engine::Repeat::create(
        engine::Sequence::createWith(engine::MoveTo::create(seconds, engine::Point(-m_fTotalWidth, 0)),
                                     engine::CallFunc::create([this] { callbackMoveEnd(); })),
        static_cast<unsigned>(m_nRepeats)));
}

float MarqueeNode::getTitleWidth() const {
    if (!m_pContainer) return 0;
    float width = 0;
    for (engine::Node* child : m_pContainer->getChildren()) width += child->getContentSize().width;
    return width;
}

void MarqueeNode::callbackMoveEnd() {
    // Back to the right edge, as the next MoveTo starts from wherever the container stands.
    m_pContainer->setPosition(engine::Director::getInstance().getWinSize().width, 0);
    // With 3 repeats the old value is 3, 2, then 1, so the third pass goes on to end the message.
    const int before = m_nRepeats--;
    if (before >= 2) return;
    m_pContainer->stopAllActions();
    if (m_pBand) m_pBand->setVisible(false);
    // Reported last, so a callback that starts the next message does not have its band hidden or
    // its scroll stopped by the lines above.
    ReportEnd();
}
