#include "engine/RenderTexture.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

namespace {
// Records every visible node of a subtree as it is drawn into the image.
class Recorder : public Renderer {
public:
    explicit Recorder(std::vector<RenderTexture::Drawn>& out) : m_out(out) {}
    void drawNode(const Node& node, const AffineTransform& world) override {
        m_out.push_back({&node, world.apply(Point()), node.getBlendFunc()});
    }

private:
    std::vector<RenderTexture::Drawn>& m_out;
};
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    if (width < 1 || height < 1) {
        log("-- RenderTexture::create: size %d x %d is empty", width, height);
        return nullptr;
    }
    auto* rt = new RenderTexture();
    rt->m_texture = new Texture2D("", width, height, false);
    rt->m_sprite = Sprite::createWithTexture(rt->m_texture);
    rt->m_sprite->setFlipY(true);
    rt->addChild(rt->m_sprite);
    rt->setContentSize(Size(float(width), float(height)));
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    SafeRelease(m_texture);
}

void RenderTexture::begin() {
    m_drawing = true;
    m_drawn.clear();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    m_clear = Color4F(r, g, b, a);
    begin();
}

void RenderTexture::end() {
    m_drawing = false;
}

void RenderTexture::drawNode(Node* node) {
    if (!node || !m_drawing) return;
    Recorder recorder(m_drawn);
    // The node is drawn in the image's own space, as if its parent were the image.
    node->visit(recorder, AffineTransform::Identity());
}

}  // namespace engine
