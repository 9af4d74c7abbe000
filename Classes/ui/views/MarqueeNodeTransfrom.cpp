/*
 * Wraps a MarqueeNode so that it can be placed like other widgets. Place and Reorder copy the
 * computed position and order to the node, and the remaining calls are passed on to it.
 */
#include "MarqueeNodeTransfrom.h"

#include "ui/CCGameLayer.h"

MarqueeNodeTransfrom* MarqueeNodeTransfrom::create(const std::string& atlas, const std::string& bandFrame,
                                                   CCGameLayer* layer) {
    auto* holder = new MarqueeNodeTransfrom();
    holder->initWith(atlas, bandFrame, layer);
    return holder;
}

void MarqueeNodeTransfrom::initWith(const std::string& atlas, const std::string& bandFrame,
                                    CCGameLayer* layer) {
    m_pNode = MarqueeNode::create(atlas, bandFrame);
    // create() returns an autoreleased node, so this reference keeps it alive even when no layer
    // was given.
    m_pNode->retain();
    if (layer) layer->addChild(m_pNode, kZOrder);
}

MarqueeNodeTransfrom::~MarqueeNodeTransfrom() {
    if (m_pNode) {
        m_pNode->stopAllActions();
        // The scroll runs on the container, and its callback points at the node, so it is stopped
        // before the node is let go.
        if (m_pNode->getContainer()) m_pNode->getContainer()->stopAllActions();
        m_pNode->removeFromParent();
        m_pNode->release();
    }
}

void MarqueeNodeTransfrom::Place() {
    if (m_pNode) m_pNode->setPosition(GetRenderPositionX(), GetRenderPositionY());
}

void MarqueeNodeTransfrom::Reorder() {
    // Without a parent there is no order to change, as when layer was null.
    if (m_pNode && m_pNode->getParent()) m_pNode->getParent()->reorderChild(m_pNode, GetRenderZOrder());
}

void MarqueeNodeTransfrom::OnShow() {
    if (m_pNode) m_pNode->setVisible(true);
}

void MarqueeNodeTransfrom::OnHid() {
    if (m_pNode) m_pNode->setVisible(false);
}

void MarqueeNodeTransfrom::RunWithString(const std::vector<MarqueeMsg>& pieces, float seconds, int repeats) {
    if (m_pNode) m_pNode->runWithString(std::vector<MarqueeMsg>(pieces), seconds, repeats);
}
