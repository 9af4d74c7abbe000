// The marquee line as a game widget, placed like the menu manager's other widgets.
#pragma once
#include <vector>

#include "CCTransform.h"
#include "MarqueeNode.h"

class CCGameLayer;

class MarqueeNodeTransfrom : public CCTransform {
public:
    static constexpr int kZOrder = 200;
    static MarqueeNodeTransfrom* create(const std::string& atlas, const std::string& bandFrame,
                                        CCGameLayer* layer);
    ~MarqueeNodeTransfrom() override;
    void initWith(const std::string& atlas, const std::string& bandFrame, CCGameLayer* layer);

    // The base pushes moves to children through these virtual setters, so overriding them lets the
    // widget react when its parent moves. Move, MoveX and MoveY are inherited, and they write the
    // stored coordinates without calling these setters.
    void SetPosition(float x, float y) override;
    void SetPositionX(float x) override;
    void SetPositionY(float y) override;
    void SetZOrder(int z) override;
    void SetLocalPos(float x, float y) override;
    void SetLocalPosX(float x) override;
    void SetLocalPosY(float y) override;
    void SetLocalZOrder(int z) override;

    void OnShow();
    void OnHid();
    void RunWithString(const std::vector<MarqueeMsg>& pieces, float seconds, int repeats);
    MarqueeNode* GetNode() const { return m_pNode; }

private:
    void Place();
    void Reorder();
    // Null until assigned, so GetNode can return null on an object that was only constructed.
    MarqueeNode* m_pNode = nullptr;
};
