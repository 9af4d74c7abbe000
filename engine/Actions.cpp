/*
 * Builds the concrete actions and applies them to a node. An interval action reads the node in
 * startWithTarget where it needs a starting value, and update(t) then works out the node's state
 * for fraction t. Compositions retain their children and drive them directly: Sequence, Spawn and
 * Repeat start a child, update it, and give it a last update(1) before stopping it. A child's
 * update may run a callback that stops the whole composition, so those with more work to do check
 * m_target again first. Easing wraps an interval action and reshapes the t it receives.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

namespace {
// Slack for rounding: t arrives as a float, so a product such as t * duration can fall a hair
// short of a child's end. Sequence applies it to seconds, Spawn to a child's fraction and Repeat
// to a number of passes.
constexpr double kTimeEpsilon = 1e-6;
constexpr float kPi = 3.14159265358979323846f;

// Leaves the new object's reference to the autorelease pool, so a caller that wants to keep the
// action must retain it, as the compositions do with their children.
template <typename T>
T* Autoreleased(T* a) {
    a->autorelease();
    return a;
}

uint8_t ClampByte(float v) {
    return static_cast<uint8_t>(std::max(0.0f, std::min(255.0f, v)));
}
}  // namespace

DelayTime* DelayTime::create(float d) {
    auto* a = new DelayTime();
    a->initWithDuration(d);
    return Autoreleased(a);
}

// --- movement ---

MoveBy* MoveBy::create(float d, const Point& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(d);
    a->m_delta = delta;
    return Autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the node's position, so the first update finds no outside movement unless the
    // node is moved after this.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // Moves relative to where the node is now, so other actions moving it at the same time add up.
    const Point current = m_target->getPosition();
    // Whatever else moved the node since the last update shows up here and shifts the start. With
    // a delta of 100 from 0, t = 0.5 puts the node at 50; if it is then pushed to 60, diff is 10,
    // m_start becomes 10 and t = 0.6 gives 70.
    const Point diff = current - m_previous;
    m_start = m_start + diff;
    const Point next = m_start + m_delta * t;
    m_target->setPosition(next);
    // Must be the position just set, or the next update would take this action's own step for
    // outside movement.
    m_previous = next;
}

FiniteTimeAction* MoveBy::reverse() const {
    return MoveBy::create(m_duration, Point(-m_delta.x, -m_delta.y));
}

MoveTo* MoveTo::create(float d, const Point& to) {
    auto* a = new MoveTo();
    a->initWithDuration(d);
    a->m_end = to;
    return Autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Measured when the action starts, so a MoveTo in a sequence sets off from where the earlier
    // steps left the node. Outside movement during the run still shifts the path and its end.
    m_delta = m_end - target->getPosition();
}

JumpBy* JumpBy::create(float d, const Point& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(d);
    a->m_delta = delta;
    a->m_height = height;
    // With 0 jumps the arc term in update would stay at zero, so one is the least.
    a->m_jumps = std::max(1, jumps);
    return Autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    const float frac = std::fmod(t * m_jumps, 1.0f);
    // A parabola per jump, zero at both ends and m_height at the middle. With 2 jumps and a height
    // of 50, t = 0.125 gives frac 0.25 and 4 * 50 * 0.25 * 0.75 = 37.5, and t = 0.25 gives the
    // full 50.
    float y = m_height * 4 * frac * (1 - frac);
    // An ease can pass t above 1, where fmod would begin another arc; past the end only the
    // straight travel counts.
    if (t >= 1) y = 0;
    y += m_delta.y * t;
    const float x = m_delta.x * t;
    const Point current = m_target->getPosition();
    // The same correction for outside movement as in MoveBy::update.
    m_start = m_start + (current - m_previous);
    const Point next = m_start + Point(x, y);
    m_target->setPosition(next);
    m_previous = next;
}

FiniteTimeAction* JumpBy::reverse() const {
    // The height keeps its sign, so the way back has the same arcs as the way out.
    return JumpBy::create(m_duration, Point(-m_delta.x, -m_delta.y), m_height, m_jumps);
}

JumpTo* JumpTo::create(float d, const Point& to, float height, int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(d);
    a->m_end = to;
    a->m_height = height;
    a->m_jumps = std::max(1, jumps);
    return Autoreleased(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // m_delta is known only from this point on; the inherited reverse() negates it, so it depends
    // on the action having been started.
    m_delta = m_end - target->getPosition();
}

// --- scale and rotation ---

ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = new ScaleTo();
    a->initWithDuration(d);
    a->m_endX = sx;
    a->m_endY = sy;
    return Autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    // Computed from the values read at the start, so a scale set by anything else during the run
    // is overwritten.
    m_target->setScaleX(m_startX + m_deltaX * t);
    m_target->setScaleY(m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = new ScaleBy();
    a->initWithDuration(d);
    a->m_endX = sx;
    a->m_endY = sy;
    return Autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // Here m_endX is a factor, not a final scale: a node at 2 with factor 3 gets a delta of 2 * 3
    // - 2 = 4 and ends at 6. ScaleTo::update then works unchanged.
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

FiniteTimeAction* ScaleBy::reverse() const {
    // A factor of 2 reverses to 0.5. Zero has no inverse and stays 0, which avoids the division.
    return ScaleBy::create(m_duration, m_endX != 0 ? 1 / m_endX : 0, m_endY != 0 ? 1 / m_endY : 0);
}

RotateTo* RotateTo::create(float d, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(d);
    a->m_dst = degrees;
    return Autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The shortest way round.
    m_start = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the plain difference is -340; adding 360 makes it 20, so the node turns on to
    // 370, which looks the same as 10. The correction is applied once, not in a loop.
    m_diff = m_dst - m_start;
    if (m_diff > 180) m_diff -= 360;
    if (m_diff < -180) m_diff += 360;
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_diff * t);
}

RotateBy* RotateBy::create(float d, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(d);
    a->m_angle = degrees;
    return Autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Sets an absolute angle from m_start, so two rotations running on one node do not add up as
    // MoveBy does; the last to update wins.
    if (m_target) m_target->setRotation(m_start + m_angle * t);
}

// --- opacity and colour ---

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(d);
    a->m_to = opacity;
    return Autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(ClampByte(m_from + (float(m_to) - m_from) * t));
}

FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    a->initWithDuration(d);
    return Autoreleased(a);
}

void FadeIn::update(float t) {
    // Begins at 0 whatever opacity the node had, unlike FadeTo, which continues from the current
    // value.
    if (m_target) m_target->setOpacity(ClampByte(255 * t));
}

FiniteTimeAction* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->initWithDuration(d);
    return Autoreleased(a);
}

void FadeOut::update(float t) {
    if (m_target) m_target->setOpacity(ClampByte(255 * (1 - t)));
}

FiniteTimeAction* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(d);
    a->m_to = Color3B(r, g, b);
    return Autoreleased(a);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(Color3B(ClampByte(m_from.r + (float(m_to.r) - m_from.r) * t),
                               ClampByte(m_from.g + (float(m_to.g) - m_from.g) * t),
                               ClampByte(m_from.b + (float(m_to.b) - m_from.b) * t)));
}

TintBy* TintBy::create(float d, int dr, int dg, int db) {
    auto* a = new TintBy();
    a->initWithDuration(d);
    a->m_dr = dr;
    a->m_dg = dg;
    a->m_db = db;
    return Autoreleased(a);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B c = target->getColor();
    m_fromR = c.r;
    m_fromG = c.g;
    m_fromB = c.b;
}

void TintBy::update(float t) {
    if (!m_target) return;
    // A channel at 200 with a change of 100 reaches 255 at t = 0.55 and stays there for the rest
    // of the run.
    m_target->setColor(
        Color3B(ClampByte(m_fromR + m_dr * t), ClampByte(m_fromG + m_dg * t), ClampByte(m_fromB + m_db * t)));
}

Blink* Blink::create(float d, int blinks) {
    auto* a = new Blink();
    a->initWithDuration(d);
    // update divides by this, so it must not be zero.
    a->m_times = std::max(1, blinks);
    return Autoreleased(a);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!m_target) return;
    if (t >= 1) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    const float slice = 1.0f / m_times;
    // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is
    // 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
    m_target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // Has to come before the base stop, which clears m_target. It keeps a node from staying hidden
    // when the action is cut short, and a second stop does nothing here.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

// --- frames ---

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    animation->retain();
    a->m_animation = animation;
    a->initWithDuration(animation->getDuration());
    return Autoreleased(a);
}

Animate::~Animate() {
    SafeRelease(m_animation);
    SafeRelease(m_originalFrame);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastIndex = -1;
    // The action may be started again, so the frame held from an earlier run is let go before a
    // new one is retained.
    SafeRelease(m_originalFrame);
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        m_originalFrame = sprite->displayFrame();
        if (m_originalFrame) m_originalFrame->retain();
    }
}

void Animate::update(float t) {
    // The cast also gives null when m_target is null, so one test covers a stopped action and a
    // node that is not a sprite.
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->getFrames();
    if (!sprite || frames.empty()) return;
    const unsigned loops = std::max(1u, m_animation->getLoops());
    const size_t n = frames.size();
    size_t index;
    if (t >= 1) {
        // The end is a case of its own because the fractional part of a whole number of loops is
        // 0, which would show the first frame again.
        index = n - 1;
    } else {
        const double progress = double(t) * loops;
        const double inLoop = progress - std::floor(progress);
        // With 4 frames and 2 loops, t = 0.7 gives progress 1.4, inLoop 0.4 and index 1 (0.4 * 4 =
        // 1.6, cut off). The min guards against a product that rounds up to n.
        index = std::min(n - 1, static_cast<size_t>(inLoop * n));
    }
    if (static_cast<int>(index) != m_lastIndex) {
        sprite->setDisplayFrame(frames[index]);
        m_lastIndex = static_cast<int>(index);
    }
}

void Animate::stop() {
    if (m_animation->getRestoreOriginalFrame() && m_originalFrame)
        if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setDisplayFrame(m_originalFrame);
    ActionInterval::stop();
}

// --- composition ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return nullptr;
    // All children are checked before the first retain, so a refused list leaves no references
    // behind.
    for (auto* a : actions)
        if (!a) return nullptr;
    auto* s = new Sequence();
    s->m_count = actions.size();
    // Sized before data() is taken, since a later resize could move the steps away from under the
    // pointer.
    if (s->m_count > kInlineSteps) s->m_spill.resize(s->m_count);
    Step* steps = s->m_count > kInlineSteps ? s->m_spill.data() : s->m_inline;
    float start = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        actions[i]->retain();
        // Durations of 1, 0.5 and 2 get starts of 0, 1 and 1.5, and the sequence lasts 3.5.
        steps[i] = Step{actions[i], start};
        start += actions[i]->getDuration();
    }
    s->initWithDuration(start);
    return Autoreleased(s);
}

Sequence::~Sequence() {
    for (size_t i = 0; i < m_count; ++i) steps()[i].action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Only the child in progress needs stopping: earlier ones were stopped when they finished and
    // later ones were never started.
    if (m_current < m_count && m_currentStarted) steps()[m_current].action->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double time = double(t) * m_duration;
    const Step* all = steps();
    // One update may finish several children, so a long frame skips none. With durations 1, 0 and
    // 2, t = 0.5 means time 1.5: the first gets its final update, the instant one fires, and the
    // third starts and is updated with (1.5 - 1) / 2 = 0.25.
    while (m_current < m_count) {
        FiniteTimeAction* a = all[m_current].action;
        const double start = all[m_current].start;
        const double d = a->getDuration();
        if (!m_currentStarted) {
            if (time + kTimeEpsilon < start) break;
            a->startWithTarget(m_target);
            m_currentStarted = true;
        }
        if (time + kTimeEpsilon >= start + d) {
            // Brings the child to its exact final state before the next one starts and reads the
            // node.
            a->update(1);
            a->stop();
            ++m_current;
            m_currentStarted = false;
            // By then stop() may already have reached this child through Sequence::stop, so a
            // child's stop has to tolerate a second call.
            if (!m_target) break;  // an inner call stopped this sequence
            continue;
        }
        a->update(static_cast<float>(d > 0 ? (time - start) / d : 1));
        break;
    }
}

FiniteTimeAction* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (size_t i = m_count; i-- > 0;) {
        FiniteTimeAction* r = steps()[i].action->reverse();
        // One child without a reverse makes the whole sequence irreversible. The reversed children
        // made so far are autoreleased and need no cleanup here.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return nullptr;
    for (auto* a : actions)
        if (!a) return nullptr;
    auto* s = new Spawn();
    float longest = 0;
    for (auto* a : actions) {
        a->retain();
        s->m_actions.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    return Autoreleased(s);
}

Spawn::~Spawn() {
    for (auto* a : m_actions) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    // All children start together and read the same initial state of the node, unlike those of a
    // Sequence.
    for (auto* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // The size test covers a stop before the first start, when m_finished is still empty.
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = double(t) * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        const double d = m_actions[i]->getDuration();
        // A child shorter than the spawn reaches 1 early: in a spawn of 4 seconds, a child of 1
        // second is finished at t = 0.25. One with no duration finishes on the first update.
        const double local = d > 0 ? std::min(1.0, time / d) : 1.0;
        const bool last = local + kTimeEpsilon >= 1.0;
        m_actions[i]->update(static_cast<float>(last ? 1.0 : local));
        if (last) {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
        // The child's update may have led to Spawn::stop, which has already stopped the unfinished
        // children, so the rest must not be updated.
        if (!m_target) return;
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    action->retain();
    r->m_inner = action;
    r->m_times = std::max(1u, times);
    r->initWithDuration(action->getDuration() * r->m_times);
    return Autoreleased(r);
}

Repeat::~Repeat() {
    SafeRelease(m_inner);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_total = 0;
    m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last pass the inner action has already been stopped by update.
    if (m_total < m_times) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double progress = double(t) * m_times;
    // With 3 passes, t = 0.5 gives progress 1.5: one pass is completed, the inner action is
    // restarted, and the line after the loop updates it with 0.5. A big jump in t completes
    // several passes in turn.
    while (m_total < m_times && progress + kTimeEpsilon >= m_total + 1.0) {
        m_inner->update(1);
        m_inner->stop();
        ++m_total;
        if (!m_target) return;
        if (m_total < m_times) m_inner->startWithTarget(m_target);
    }
    // The epsilon can count a pass as finished slightly early, which leaves progress just below
    // m_total; max keeps the new pass from getting a negative t.
    if (m_total < m_times) m_inner->update(static_cast<float>(std::max(0.0, progress - m_total)));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->m_inner = action;
    return Autoreleased(r);
}

RepeatForever::~RepeatForever() {
    SafeRelease(m_inner);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    // The inner step may have run a callback that stopped this action; restarting then would set
    // it going again on a null target.
    if (!m_target || !m_inner->isDone()) return;
    // Time past the end is carried over so that the loop does not drift: an inner action of 1
    // second with 1.15 elapsed passes 0.15 on to its next pass. It has to be read before the
    // restart.
    const double overflow = m_inner->getElapsed() - m_inner->getDuration();
    // There is no stop between passes, so startWithTarget must reset everything an inner action
    // keeps from its last run.
    m_inner->startWithTarget(m_target);
    if (m_inner->getDuration() > 0 && overflow > 0) m_inner->step(static_cast<float>(overflow));
}

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) return nullptr;
    auto* s = new Speed();
    action->retain();
    s->m_inner = action;
    s->m_speed = speed;
    return Autoreleased(s);
}

Speed::~Speed() {
    SafeRelease(m_inner);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // Scales the time instead of the duration, so the inner action decides by itself when it is
    // done.
    m_inner->step(dt * m_speed);
}
bool Speed::isDone() const {
    return m_inner->isDone();
}

// --- instants ---

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->m_fn = std::move(fn);
    return Autoreleased(a);
}

void CallFunc::update(float) {
    if (m_fn) m_fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->m_fn = std::move(fn);
    return Autoreleased(a);
}

void CallFuncN::update(float) {
    if (m_fn) m_fn(m_target);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    auto* a = new CallFuncND();
    a->m_fn = std::move(fn);
    a->m_data = data;
    return Autoreleased(a);
}

void CallFuncND::update(float) {
    if (m_fn) m_fn(m_target, m_data);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->m_cleanup = cleanup;
    return Autoreleased(a);
}

void RemoveSelf::update(float) {
    // If the removal stops the node's actions, the enclosing composition notices its cleared
    // m_target after this call and leaves its loop.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

Show* Show::create() {
    return Autoreleased(new Show());
}
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() {
    return Autoreleased(new Hide());
}
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

Place* Place::create(const Point& p) {
    auto* a = new Place();
    a->m_pos = p;
    return Autoreleased(a);
}

void Place::update(float) {
    if (m_target) m_target->setPosition(m_pos);
}

// --- easing ---

ActionEase::~ActionEase() {
    SafeRelease(m_inner);
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    m_inner = action;
    // The wrapper takes the inner duration because it is the wrapper's own clock that runs; the
    // inner action gets update calls but no step.
    initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

Ease* Ease::create(ActionInterval* action, EaseKind kind, float param) {
    if (!action) return nullptr;
    auto* e = new Ease();
    e->initWithAction(action);
    e->m_kind = kind;
    e->m_param = param;
    return Autoreleased(e);
}

float Ease::ease(float t) const {
    return EaseValue(m_kind, t, m_param);
}

namespace {
// Four parabolas that meet at 1, as 7.5625 is 2.75 squared. The first reaches 1 at 1 / 2.75; the
// next ones dip to 0.75, 0.9375 and 0.984375, each at the middle of its stretch, and the last ends
// at 1 for t = 1.
float BounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float EaseValue(EaseKind kind, float t, float param) {
    const float rate = param > 0 ? param : 2.0f;
    switch (kind) {
        case EaseKind::In:
            return std::pow(t, rate);
        case EaseKind::Out:
            // The inverse of the In curve, not its mirror image: at rate 2, t = 0.5 gives 0.707.
            return std::pow(t, 1 / rate);
        case EaseKind::InOut:
            t *= 2;
            // Two halves joined at 0.5: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 1 ? 0.5f * std::pow(t, rate) : 1.0f - 0.5f * std::pow(2 - t, rate);
        case EaseKind::ExponentialIn:
            // Without the test for 0 the formula would begin slightly below zero.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
        case EaseKind::ExponentialOut:
            // The formula alone ends at 1 - 1/1024, so the exact end is a case of its own.
            return t == 1 ? 1 : -std::pow(2.0f, -10 * t) + 1;
        case EaseKind::ExponentialInOut:
            if (t == 0 || t == 1) return t;
            t *= 2;
            return t < 1 ? 0.5f * std::pow(2.0f, 10 * (t - 1)) : 0.5f * (-std::pow(2.0f, -10 * (t - 1)) + 2);
        case EaseKind::SineIn:
            return -std::cos(t * kPi / 2) + 1;
        case EaseKind::SineOut:
            return std::sin(t * kPi / 2);
        case EaseKind::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case EaseKind::BackIn: {
            const float o = 1.70158f;
            // Negative while t is below o / (o + 1), about 0.63, so the action first backs away
            // from its goal, by about a tenth of the way.
            return t * t * ((o + 1) * t - o);
        }
        case EaseKind::BackOut: {
            const float o = 1.70158f;
            t -= 1;
            // BackIn mirrored in time and value, so it runs past 1 and then settles back.
            return t * t * ((o + 1) * t + o) + 1;
        }
        case EaseKind::BackInOut: {
            const float o = 1.70158f * 1.525f;
            t *= 2;
            if (t < 1) return (t * t * ((o + 1) * t - o)) / 2;
            t -= 2;
            return (t * t * ((o + 1) * t + o)) / 2 + 1;
        }
        case EaseKind::ElasticIn:
        case EaseKind::ElasticOut: {
            if (t == 0 || t == 1) return t;
            const float p = param > 0 ? param : 0.3f;
            // A quarter period of shift puts the sine at -1 where the exponential is 1, so
            // ElasticOut begins at -1 + 1 = 0 and ElasticIn ends at 1.
            const float s = p / 4;
            if (kind == EaseKind::ElasticIn) {
                t -= 1;
                return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / p);
            }
            return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / p) + 1;
        }
        case EaseKind::ElasticInOut: {
            if (t == 0 || t == 1) return t;
            const float p = param > 0 ? param : 0.3f * 1.5f;
            const float s = p / 4;
            // Maps t to -1 to 1, so the growing half and the fading half meet at 0 with a value of
            // 0.5.
            t = t * 2 - 1;
            if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kPi * 2 / p);
            return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / p) * 0.5f + 1;
        }
        case EaseKind::BounceIn:
            // BounceOut run backwards and turned upside down, so the small bounces come first.
            return 1 - BounceTime(1 - t);
        case EaseKind::BounceOut:
            return BounceTime(t);
        case EaseKind::BounceInOut:
            return t < 0.5f ? (1 - BounceTime(1 - t * 2)) * 0.5f : BounceTime(t * 2 - 1) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

}  // namespace engine
