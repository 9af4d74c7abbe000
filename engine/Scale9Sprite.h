// A nine-slice picture: corners kept, edges and centre stretched to its preferred size.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;

class Scale9Sprite : public Node {
public:
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);  // null for a null frame
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* create(const std::string& file);  // placeholder texture when missing
    ~Scale9Sprite() override;
    void setPreferredSize(const Size& s) { setContentSize(s); }
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return m_original; }
    SpriteFrame* getSpriteFrame() const { return m_frame; }

private:
    Scale9Sprite() = default;
    SpriteFrame* m_frame = nullptr;
    Size m_original;
};

}  // namespace engine
