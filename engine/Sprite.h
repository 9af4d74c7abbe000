// Sprites from a picture file, a frame (or frame name) or a texture rectangle.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);                     // placeholder texture when missing
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);           // null for a null frame
    static Sprite* createWithSpriteFrameName(const std::string& name);  // null when the name is unknown
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    Sprite();
    ~Sprite() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* displayFrame() const { return m_frame; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == m_frame; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    void setFlipX(bool f) { m_flipX = f; }
    void setFlipY(bool f) { m_flipY = f; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

private:
    Texture2D* m_texture = nullptr;
    SpriteFrame* m_frame = nullptr;
    Rect m_rect;
    bool m_flipX = false, m_flipY = false;
};

}  // namespace engine
