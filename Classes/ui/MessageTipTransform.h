// The message tip as a game widget; the tip queue waits while a tip is in action.
#pragma once
#include "CCTransform.h"

class CCGameLayer;
class MessageTipNode;

class MessageTipTransform : public CCTransform {
public:
    static MessageTipTransform* create(CCGameLayer* layer);
    ~MessageTipTransform() override;

    void SetPosition(float x, float y) override;
    void SetPositionX(float x) override;
    void SetPositionY(float y) override;
    void SetZOrder(int z) override;
    void SetLocalPos(float x, float y) override;
    void SetLocalPosX(float x) override;
    void SetLocalPosY(float y) override;
    void SetLocalZOrder(int z) override;

    void runWithSuccessed(const std::string& text);
    void runWithFailed(const std::string& title, const std::string& detail);
    bool IsInAction() const;
    MessageTipNode* GetNode() const { return m_pNode; }

private:
    void Place();
    void Reorder();
    MessageTipNode* m_pNode = nullptr;
};
