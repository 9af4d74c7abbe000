/*
 * Wraps a MessageTipNode as a placed widget, holding its own reference to the node from create to
 * the destructor. Tips are passed straight on, and IsInAction tells from the node's visibility
 * whether one is still running.
 */
#include "MessageTipTransform.h"

#include "MessageTipNode.h"
#include "ui/CCGameLayer.h"

MessageTipTransform* MessageTipTransform::create(CCGameLayer* layer) {
    auto* holder = new MessageTipTransform();
    holder->m_pNode = MessageTipNode::create(layer);
    holder->m_pNode->retain();
    if (layer) layer->addChild(holder->m_pNode);
    // A new node is visible, so without this IsInAction would report a tip before the first one
    // had run.
    holder->m_pNode->setVisible(false);
    return holder;
}

MessageTipTransform::~MessageTipTransform() {
    if (!m_pNode) return;
    m_pNode->removeFromParent();
    m_pNode->release();
}

void MessageTipTransform::Place() {
    if (m_pNode) m_pNode->setPosition(GetRenderPositionX(), GetRenderPositionY());
}

void MessageTipTransform::Reorder() {
    if (m_pNode && m_pNode->getParent()) m_pNode->getParent()->reorderChild(m_pNode, GetRenderZOrder());
}

void MessageTipTransform::runWithSuccessed(const std::string& text) {
    if (m_pNode) m_pNode->runWithSuccessed(text);
}

void MessageTipTransform::runWithFailed(const std::string& title, const std::string& detail) {
    if (m_pNode) m_pNode->runWithFailed(title, detail);
}

bool MessageTipTransform::IsInAction() const {
    return m_pNode && m_pNode->isVisible();
}
