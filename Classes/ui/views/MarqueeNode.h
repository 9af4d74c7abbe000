// The marquee line: one broadcast message as a row of coloured text pieces scrolling from the right edge
// to the left over a translucent band, a given number of times; the end of each message is reported once.
#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Sprite;
}

struct MarqueeMsg {
    std::string m_strText;
    engine::Color3B m_color;
};

class MarqueeNode : public engine::Node {
public:
    static constexpr float kBandScaleX = 85;
    static constexpr float kBandScaleY = 4;
    static constexpr uint8_t kBandOpacity = 150;
    static constexpr float kFontSize = 22;

    static MarqueeNode* create(const std::string& atlas, const std::string& bandFrame);
    bool initWith(const std::string& atlas, const std::string& bandFrame);
    void runWithString(const std::vector<MarqueeMsg>& pieces, float seconds, int repeats);
    float getTitleWidth() const;
    void callbackMoveEnd();

    // Who hears that a message has ended (the broadcast manager sets itself here when it is made); none at
    // first.
    using EndCallback = void (*)();
    static void SetEndCallback(EndCallback callback) { s_pEndCallback = callback; }

    engine::Sprite* getBand() const { return m_pBand; }
    engine::Node* getContainer() const { return m_pContainer; }
    int getRepeatsLeft() const { return m_nRepeats; }

private:
    MarqueeNode() = default;
    static void ReportEnd();
    static EndCallback s_pEndCallback;
    engine::Sprite* m_pBand = nullptr;
    engine::Node* m_pContainer = nullptr;
    float m_fUnused = 1.0f;
    float m_fTotalWidth = 0;
    int m_nRepeats = 1;
};
