/*
 * Lets a MessageTipNode follow the widget tree. Each setter first updates the base, then copies
 * the render position or z-order to the node, because Place and Reorder read the values the base
 * has just stored. The tip calls pass straight to the node, and its visibility serves as the busy
 * flag.
 */
#include "MessageTipTransform.h"

#include "CCGameLayer.h"
#include "MessageTipNode.h"

MessageTipTransform* MessageTipTransform::create(CCGameLayer* layer) {
    auto* holder = new MessageTipTransform();
    holder->m_pNode = MessageTipNode::create(layer);
    // This reference belongs to the holder and is given back in the destructor, so the pointer
    // stays valid even if the layer drops the node.
    holder->m_pNode->retain();
    if (layer) layer->addChild(holder->m_pNode);
    // Hidden at the start, or IsInAction would report a tip before one has run.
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
    // Without a layer the node has no parent to reorder it, so the call is skipped.
    if (m_pNode && m_pNode->getParent()) m_pNode->getParent()->reorderChild(m_pNode, GetRenderZOrder());
}

void MessageTipTransform::SetPosition(float x, float y) {
    CCTransform::SetPosition(x, y);
    Place();
}

void MessageTipTransform::SetPositionX(float x) {
    CCTransform::SetPositionX(x);
    Place();
}

void MessageTipTransform::SetPositionY(float y) {
    CCTransform::SetPositionY(y);
    Place();
}

void MessageTipTransform::SetZOrder(int z) {
    CCTransform::SetZOrder(z);
    Reorder();
}

void MessageTipTransform::SetLocalPos(float x, float y) {
    CCTransform::SetLocalPos(x, y);
    Place();
}

void MessageTipTransform::SetLocalPosX(float x) {
    CCTransform::SetLocalPosX(x);
    Place();
}

void MessageTipTransform::SetLocalPosY(float y) {
    CCTransform::SetLocalPosY(y);
    Place();
}

void MessageTipTransform::SetLocalZOrder(int z) {
    CCTransform::SetLocalZOrder(z);
    Reorder();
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
