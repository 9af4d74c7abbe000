// The concrete actions: intervals, instants, composition and easing. Every create answers an autoreleased
// action (null for an invalid composition such as an empty sequence).
#pragma once
#include <functional>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class Animation;
class SpriteFrame;

// Changes nothing on the node: update stays the empty base version, so this only takes up time,
// for example between two steps of a Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    FiniteTimeAction* reverse() const override { return create(m_duration); }
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

protected:
    // m_start is the beginning of the path, shifted by all outside movement so far. m_previous is
    // the position this action last set; the node being anywhere else tells update that something
    // moved it.
    Point m_delta, m_start, m_previous;
};

// Shares update with MoveBy; only the start differs, where the fixed end point is turned into an
// offset.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float d, const Point& to);
    void startWithTarget(Node* target) override;

private:
    Point m_end;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float d, const Point& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

protected:
    // The same roles as in MoveBy. m_delta is the straight travel alone, and the arc is added to
    // it in update.
    Point m_delta, m_start, m_previous;
    float m_height = 0;
    int m_jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float d, const Point& to, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    Point m_end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float s) { return create(d, s, s); }
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The end values are a final scale here and factors in ScaleBy. update reads only the start
    // and delta values, so it serves both classes.
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1, m_deltaX = 0, m_deltaY = 0;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s) { return create(d, s, s); }
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override;
};

// Like ScaleTo, FadeTo and TintTo, this does not override reverse(), so the call answers null and
// a Sequence that contains it cannot be reversed.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_dst = 0, m_start = 0, m_diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override { return create(m_duration, -m_angle); }

private:
    // Not reduced to a single turn: 720 spins the node round twice.
    float m_angle = 0, m_start = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t m_to = 255, m_from = 255;
};

class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float d);
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float d);
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_to, m_from;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float d, int dr, int dg, int db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override { return create(m_duration, -m_dr, -m_dg, -m_db); }

private:
    // Signed ints, so a channel can go down as well as up and reverse can negate the change.
    // Clamping happens only when the colour is written.
    int m_dr = 0, m_dg = 0, m_db = 0;
    int m_fromR = 0, m_fromG = 0, m_fromB = 0;
};

class Blink : public ActionInterval {
public:
    static Blink* create(float d, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int m_times = 1;
    bool m_originalVisible = true;
};

// Plays frames of an animation; the node must be a sprite.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return m_animation; }

private:
    // Retained from create to the destructor and not null in between, so update and stop use it
    // without a test.
    Animation* m_animation = nullptr;
    SpriteFrame* m_originalFrame = nullptr;
    // The frame last set, or -1 at the start of a run so that the first update always sets one.
    // The sprite is touched only when the index changes.
    int m_lastIndex = -1;
};

// Runs its children one after another on one target. A child is started only when its turn comes,
// so it reads the node as the earlier ones left it. The same action may be listed twice, because
// its first run is over before the second begins.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Sequence* createWith(A*... actions) {
        // The arguments must convert to FiniteTimeAction*, which rules out Speed. A null among
        // them is passed on to create, which then answers null.
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    struct Step {
        FiniteTimeAction* action;
        float start;  // its start time within the sequence
    };
    // Short sequences (most are two steps) keep their steps inside the object, next to what update reads.
    static constexpr size_t kInlineSteps = 2;
    // Must use the same test as create, which fills one store or the other: 2 children sit in
    // m_inline, while 3 all go to m_spill.
    const Step* steps() const { return m_count > kInlineSteps ? m_spill.data() : m_inline; }
    Step m_inline[kInlineSteps] = {};
    std::vector<Step> m_spill;  // every step, when there are more than kInlineSteps
    size_t m_count = 0;
    size_t m_current = 0;  // first child not yet finished
    bool m_currentStarted = false;
};

// Runs its children side by side and lasts as long as the longest. It does not override reverse(),
// so it answers null there.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Spawn* createWith(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> m_actions;
    // One flag for each child, cleared at every start. A finished child is neither updated nor
    // stopped again while longer ones go on.
    std::vector<bool> m_finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Goes by completed passes rather than elapsed time, so the action is done only after the last
    // pass had its final update and stop.
    bool isDone() const override { return m_total >= m_times; }

private:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 1;
    unsigned m_total = 0;
};

// Works through step alone: it overrides step but not update, and create sets no duration. It
// therefore has to be run directly; inside a Sequence or an Ease, which call update, it would not
// advance its inner action.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    ActionInterval* m_inner = nullptr;
};

// Runs an inner action at a speed factor.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    // Counts from the next step on, and the time already run is kept. A speed of 2 finishes the
    // inner action in half the time, and 0 passes it no time at all.
    void setSpeed(float s) { m_speed = s; }
    float getSpeed() const { return m_speed; }

private:
    ActionInterval* m_inner = nullptr;
    float m_speed = 1;
};

// Acts in update and ignores t, like the other instant actions. With the default duration of 0, a
// Sequence calls it once, with t = 1, when its turn comes.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;

private:
    // Whatever the function captures by pointer or reference has to stay valid until the action
    // has run or is released.
    std::function<void()> m_fn;
};

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;

private:
    std::function<void(Node*)> m_fn;
};

class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    void update(float t) override;

private:
    std::function<void(Node*, void*)> m_fn;
    // Handed to the function as it is and not freed here, so the caller keeps ownership.
    void* m_data = nullptr;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    bool m_cleanup = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& p);
    void update(float t) override;

private:
    Point m_pos;
};

// Easing: wraps an interval action and reshapes its time.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Sequence and Repeat only move forward. When one of them is the inner action and the curve
    // falls back, children or passes already finished are not undone.
    void update(float t) override { m_inner->update(ease(t)); }
    // The result may lie outside 0 to 1, as with the back and elastic kinds, so the inner update
    // has to cope with such values.
    virtual float ease(float t) const = 0;
    ActionInterval* getInner() const { return m_inner; }

protected:
    // Meant for a new object, before its first start: it retains the action but does not release
    // one set earlier. On null it answers false and leaves m_inner null, which the other methods
    // do not test for.
    bool initWithAction(ActionInterval* action);
    ActionInterval* m_inner = nullptr;
};

// The InOut kinds join an In half and an Out half and pass through 0.5 at t = 0.5.
enum class EaseKind {
    In,
    Out,
    InOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

class Ease : public ActionEase {
public:
    // `param` is the rate of In/Out/InOut and the period of the elastic kinds (0.3 by default).
    static Ease* create(ActionInterval* action, EaseKind kind, float param = 0);
    float ease(float t) const override;
    EaseKind getKind() const { return m_kind; }

private:
    EaseKind m_kind = EaseKind::In;
    // Zero or less selects the default: a rate of 2, an elastic period of 0.3, or 0.45 for
    // ElasticInOut. The remaining kinds ignore it.
    float m_param = 0;
};

// Depends on its arguments alone, so a curve can be used without an action. t is expected between
// 0 and 1.
float EaseValue(EaseKind kind, float t, float param);

}  // namespace engine
