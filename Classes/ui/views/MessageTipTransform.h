// The message tip as a game widget; the tip queue waits while a tip is in action.
#pragma once
#include "ui/PlacedTransform.h"

class CCGameLayer;
class MessageTipNode;

class MessageTipTransform : public PlacedTransform {
public:
    static MessageTipTransform* create(CCGameLayer* layer);
    ~MessageTipTransform() override;

    void runWithSuccessed(const std::string& text);
    void runWithFailed(const std::string& title, const std::string& detail);
    bool IsInAction() const;
    MessageTipNode* GetNode() const { return m_pNode; }

private:
    void Place() override;
    void Reorder() override;
    MessageTipNode* m_pNode = nullptr;
};
