// A progress timer: a sprite shown in part, from 0 to 100 percent of it. Only the bar kind is kept (the
// sprite is revealed along the bar's direction from its midpoint); the fill is stored for drawing.
#pragma once
#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial = 0, Bar = 1 };
    // Null for a null sprite; the timer keeps the sprite as its child and starts at 0 percent.
    static ProgressTimer* create(Sprite* sprite);

    void setPercentage(float percent);  // limited to 0..100
    float getPercentage() const { return m_percent; }
    void setType(Type t) { m_type = t; }
    Type getType() const { return m_type; }
    void setMidpoint(const Point& p) { m_midpoint = p; }
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& p) { m_barChangeRate = p; }
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    Sprite* getSprite() const { return m_sprite; }

private:
    ProgressTimer() = default;
    Sprite* m_sprite = nullptr;
    float m_percent = 0;
    Type m_type = Type::Radial;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1, 1};
};

// Moves a progress timer's percentage from one value to another over the duration.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    void update(float t) override;

private:
    float m_from = 0, m_to = 0;
};

}  // namespace engine
