// An off-screen image of a fixed size that nodes are drawn into between begin and end. Its sprite shows the
// image, flipped in Y as render targets are. Pixels are the renderer's business; what was drawn is recorded.
#pragma once
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);  // null for a size below 1 x 1
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return m_drawing; }
    // Draws the node (and its children) into the image with the transform it has now.
    void drawNode(Node* node);

    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture; }

    struct Drawn {
        const Node* node;
        Point position;
        BlendFunc blend;
    };
    const std::vector<Drawn>& getDrawn() const { return m_drawn; }  // since the last begin
    const Color4F& getClearColor() const { return m_clear; }

private:
    RenderTexture() = default;
    Sprite* m_sprite = nullptr;
    Texture2D* m_texture = nullptr;
    bool m_drawing = false;
    std::vector<Drawn> m_drawn;
    Color4F m_clear{0, 0, 0, 0};
};

}  // namespace engine
