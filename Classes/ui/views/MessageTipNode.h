// The message tip: a banner in the middle of the screen with a success text, or a failure title and a
// detail; it stays 1.5 s, then rises and fades out over 1.5 s and hides itself.
#pragma once
#include <string>

#include "engine/Node.h"

class CCGameLayer;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class MessageTipNode : public engine::Node {
public:
    static constexpr float kFontSize = 40;
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr float kRiseSeconds = 3.0f;
    static constexpr float kRise = 250;

    static MessageTipNode* create(CCGameLayer* layer);
    bool initWith(CCGameLayer* layer);
    void runWithSuccessed(const std::string& text);
    void runWithFailed(const std::string& title, const std::string& detail);
    void runAction();
    void callfuncEnd();

    engine::Sprite* getBackground() const { return m_pBackground; }
    engine::LabelTTF* getTitle() const { return m_pTitle; }
    engine::LabelTTF* getDetail() const { return m_pDetail; }

private:
    MessageTipNode() = default;
    void Prepare(bool withDetail);
    engine::Sprite* m_pBackground = nullptr;
    engine::LabelTTF* m_pTitle = nullptr;
    engine::LabelTTF* m_pDetail = nullptr;
};
