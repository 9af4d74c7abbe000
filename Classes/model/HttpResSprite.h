// A node showing a downloaded picture: a placeholder photo until the picture is in the cache, then the
// picture scaled to 100 points wide.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

class HttpResSprite : public engine::Node {
public:
    static constexpr float kPictureWidth = 100;

    static HttpResSprite* create(const char* url, const char* name, unsigned unused);  // autoreleased
    virtual bool initWith(const char* url, const char* name, unsigned unused);

    // Asks the cache for the picture when both texts are non-empty; otherwise nothing.
    void resetImageAddress(const char* url, const char* name, unsigned unused);
    // Cache callback: result is an engine::Bool.
    void Complete(engine::Node* node, engine::Object* result);
    engine::SpriteFrame* GetSpriteFrame() const;  // autoreleased; null without a sprite

    engine::Sprite* GetSprite() const { return m_pSprite; }
    const std::string& GetFileName() const { return m_fileName; }
    bool IsDone() const { return m_bDone; }

private:
    engine::Sprite* m_pSprite = nullptr;
    std::string m_fileName;
    bool m_bDone = false;
};
