// The marquee line as a game widget, placed like the menu manager's other widgets.
#pragma once
#include <vector>

#include "MarqueeNode.h"
#include "ui/PlacedTransform.h"

class CCGameLayer;

class MarqueeNodeTransfrom : public PlacedTransform {
public:
    // The order used when the node is first added to the layer; Reorder later replaces it with the
    // widget's own.
    static constexpr int kZOrder = 200;
    static MarqueeNodeTransfrom* create(const std::string& atlas, const std::string& bandFrame,
                                        CCGameLayer* layer);
    ~MarqueeNodeTransfrom() override;
    void initWith(const std::string& atlas, const std::string& bandFrame, CCGameLayer* layer);

    void OnShow();
    // Changes visibility and nothing else: it does not stop the scroll or report an end.
    void OnHid();
    void RunWithString(const std::vector<MarqueeMsg>& pieces, float seconds, int repeats);
    MarqueeNode* GetNode() const { return m_pNode; }

private:
    void Place() override;
    void Reorder() override;
    // Retained in initWith and released in the destructor.
    MarqueeNode* m_pNode = nullptr;
};
