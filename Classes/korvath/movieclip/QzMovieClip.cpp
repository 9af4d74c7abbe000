/*
 * Plays symbol timelines from one shared clock. The clock object scheduled by
 * initMovieClipUpdateFrame calls upateAllFrame, which cuts the elapsed time into sub-steps and
 * runs updateFrame on the playing clips of a static registry. A clip enters the registry when it
 * first plays and stays, flagged as playing or not, until it is destroyed. The registry is sorted
 * by creation serial and holds plain pointers, so destructors blank their entries. Frame changes
 * may run callbacks, which can start, stop or destroy clips in the middle of a walk.
 */
#include "korvath/movieclip/QzMovieClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "korvath/QzMovieClipSymbolInfo.h"

namespace korvath {

bool QzMovieClip::isUpdatingAllFrame = false;
QzMovieClip::Registry* QzMovieClip::updateMovieClipMap = nullptr;
QzMovieClip::JustForQzMovieclipUpdateFrame* QzMovieClip::pJustForQzMovieclipUpdateFrame = nullptr;

namespace {
uint64_t g_nextSerial = 0;
size_t g_walkIndex = 0;       // the registry entry the clock's walk is at
size_t g_deadDuringWalk = 0;  // entries of clips destroyed while the clock walked; dropped when it ends
size_t g_deadEntries = 0;     // entries of destroyed clips still in the registry (outside a walk)

template <typename T>
void ReleaseAll(std::unique_ptr<std::map<int, T*>>& callbacks) {
    if (!callbacks) return;
    for (auto& [frame, d] : *callbacks) d->release();
    callbacks.reset();
}

// The entry leaves the map before the release, because releasing the delegate also releases its
// target and may run that object's destructor.
template <typename T>
void EraseFrame(std::map<int, T*>* callbacks, int frame) {
    if (!callbacks) return;
    auto it = callbacks->find(frame);
    if (it == callbacks->end()) return;
    T* d = it->second;
    callbacks->erase(it);
    d->release();
}

// A new clip starts with one reference. A failed init gives it up, which destroys the clip;
// otherwise it passes to the autorelease pool, so the caller must retain the clip or add it to a
// parent to keep it.
template <typename T>
QzMovieClip* Finish(T* clip) {
    if (!clip->init()) {
        clip->release();
        return nullptr;
    }
    clip->autorelease();
    return clip;
}
}  // namespace

void QzMovieClip::JustForQzMovieclipUpdateFrame::update(float dt) {
    QzMovieClip::upateAllFrame(dt);
}

QzMovieClip* QzMovieClip::create(const std::string& name) {
    return Finish(new QzMovieClip(name));
}
QzMovieClip* QzMovieClip::create(const char* name) {
    return Finish(new QzMovieClip(name));
}
QzMovieClip* QzMovieClip::create(int libId) {
    return Finish(new QzMovieClip(libId));
}

// Serials rise with each construction, which is what lets the registry be searched by halves and
// walked in creation order.
QzMovieClip::QzMovieClip(const std::string& name) : QzSimpleSprite(name), m_serial(++g_nextSerial) {}
QzMovieClip::QzMovieClip(const char* name) : QzSimpleSprite(name), m_serial(++g_nextSerial) {}
QzMovieClip::QzMovieClip(int libId) : QzSimpleSprite(libId), m_serial(++g_nextSerial) {}

QzMovieClip::~QzMovieClip() {
    ReleaseAll(frameCallbacks);
    ReleaseAll(scriptCallbacks);
    // Looked up only after the callbacks are released: those releases may destroy other clips and
    // compact the registry, which would move the entry.
    RegistryEntry* entry = findEntry(m_serial);
    if (!entry) return;
    *entry = RegistryEntry{m_serial, nullptr, false};  // the walk skips it; it keeps its place in the order
    if (isUpdatingAllFrame) {
        ++g_deadDuringWalk;
        return;
    }
    // Dropping entries one by one would shift the array for every clip of a scene that goes: they are
    // dropped together once they are half of it.
    if (++g_deadEntries * 2 > updateMovieClipMap->size()) dropDeadEntries();
}

// Binary search by serial; null when the clip has never played. The pointer is good only until the
// registry next grows or is compacted.
QzMovieClip::RegistryEntry* QzMovieClip::findEntry(uint64_t serial) {
    if (!updateMovieClipMap) return nullptr;
    Registry& r = *updateMovieClipMap;
    const auto it = std::lower_bound(r.begin(), r.end(), serial,
                                     [](const RegistryEntry& e, uint64_t s) { return e.serial < s; });
    return it != r.end() && it->serial == serial ? &*it : nullptr;
}

// Refuses to run during a walk, since removing entries would shift the ones the walk index counts
// on. remove_if keeps the remaining order, so the array stays sorted.
void QzMovieClip::dropDeadEntries() {
    if (!updateMovieClipMap || isUpdatingAllFrame) return;
    Registry& r = *updateMovieClipMap;
    r.erase(std::remove_if(r.begin(), r.end(), [](const RegistryEntry& e) { return !e.clip; }), r.end());
    g_deadEntries = 0;
}

bool QzMovieClip::init() {
    if (!QzSimpleSprite::init()) return false;
    // Cleared first so that play() sees a stopped clip and registers it. Clips of one frame or
    // none go to gotoAndStop and take no registry entry here.
    playing = false;
    if (getFrameLength() > 1) {
        gotoAndPlay(0);
    } else {
        gotoAndStop(0);
    }
    // Asked last, so that an overrun reported after the first frame was set also makes create
    // return null.
    return !buildOverrun();
}

void QzMovieClip::onEnter() {
    QzSimpleSprite::onEnter();
    // Off stage, a playing clip keeps its registry entry and its frame, but updateFrame returns
    // before counting any time.
    onStage = true;
}

void QzMovieClip::onExit() {
    onStage = false;
    QzSimpleSprite::onExit();
}

int QzMovieClip::getFrameLength() const {
    return symbolInfo ? symbolInfo->frameCount : 0;
}

bool QzMovieClip::validFrame(int frame) const {
    return frame >= 0 && frame < getFrameLength();
}

bool QzMovieClip::callbackFrameInRange(int frame) const {
    if (frame < 0) {
        engine::log("panic panic: setPlayCallbackAtFrame get a frameIndex <0");
        return false;
    }
    if (frame >= getFrameLength()) {
        engine::log("panic panic: setPlayCallbackAtFrame get a frameIndex >= frameCount ");
        return false;
    }
    return true;
}

void QzMovieClip::setRegistryFlag(bool on) {
    // A clip may play before the clock is set up; initMovieClipUpdateFrame keeps a registry it
    // finds.
    if (!updateMovieClipMap) updateMovieClipMap = new Registry();
    if (RegistryEntry* entry = findEntry(m_serial)) {
        entry->playing = on;
        return;
    }
    if (!on) return;
    // A new clip has the highest serial and goes to the end; a clip that plays for the first time long
    // after it was made goes to its place in creation order. During the walk, an entry before the walk's
    // position is not visited in this sub-step, one after it is.
    Registry& r = *updateMovieClipMap;
    const auto at = std::lower_bound(r.begin(), r.end(), m_serial,
                                     [](const RegistryEntry& e, uint64_t s) { return e.serial < s; });
    const size_t index = static_cast<size_t>(at - r.begin());
    r.insert(at, RegistryEntry{m_serial, this, true});
    // An insertion at or before the walk's position pushes the current entry one place on. With
    // the walk at 4 and an insertion at 2, the current clip moves to 5; without this step the loop
    // would visit it twice.
    if (isUpdatingAllFrame && index <= g_walkIndex) ++g_walkIndex;
}

bool QzMovieClip::play() {
    if (!playing) {
        playing = true;
        // A stopped clip starts with no time saved up; calling play() on a playing clip leaves its
        // accumulator alone.
        frameAccumulator = 0;
        setRegistryFlag(true);
    }
    return playing;
}

bool QzMovieClip::stop() {
    if (playing) {
        playing = false;
        frameAccumulator = -1;
        setRegistryFlag(false);
    }
    return playing;
}

void QzMovieClip::gotoAndPlay(int frame) {
    setCurrentFrameIndexWithCheckCall(frame);
    // On a playing clip play() changes nothing, so -1 remains: it ends the stepping loop of
    // updateFrame if a callback made this call, and the next advance needs two frames' worth of
    // time. On a stopped clip play() sets 0.
    frameAccumulator = -1;
    play();
}

void QzMovieClip::gotoAndStop(int frame) {
    setCurrentFrameIndexWithCheckCall(frame);
    // Stopping comes last, so a callback on the target frame that calls play() does not leave the
    // clip running.
    stop();
}

// Rebuilds even the frame already current, where setCurrentFrameIndex would return early, and does
// not itself assign currentFrameIndex.
void QzMovieClip::resetToFrame(int frame) {
    if (validFrame(frame)) updateToFrame(frame);
}

void QzMovieClip::setCurrentFrameIndex(int frame) {
    if (!validFrame(frame) || frame == currentFrameIndex) return;
    currentFrameIndex = frame;
    updateToFrame(frame);
}

void QzMovieClip::setCurrentFrameIndexWithCheckCall(int frame) {
    // Going to the current frame does not run its callback again.
    if (!validFrame(frame) || frame == currentFrameIndex) return;
    if (!checkAndCallAtFrame(frame)) setCurrentFrameIndex(frame);
}

void QzMovieClip::setPlayCallbackAtFrame(int frame, engine::Object* target, SEL_CallFuncN member) {
    if (!callbackFrameInRange(frame)) return;
    // Clears both kinds of callback, so a frame holds at most one registration; a null target
    // therefore just removes the old one.
    checkAndClearCallAtFrame(frame);
    if (!target) return;
    if (!frameCallbacks) frameCallbacks = std::make_unique<std::map<int, FuncCallFuncNDelegate*>>();
    (*frameCallbacks)[frame] = new FuncCallFuncNDelegate(target, member);
}

void QzMovieClip::setPlayEndCallback(engine::Object* target, SEL_CallFuncN member) {
    // Without a symbol the length is 0, so -1 is passed on, logged and rejected.
    setPlayCallbackAtFrame(getFrameLength() - 1, target, member);
}

void QzMovieClip::setLuaCallbackAtFrame(int frame, int handler, int extra) {
    if (!callbackFrameInRange(frame)) return;
    checkAndClearCallAtFrame(frame);
    if (extra == 0) return;
    if (!scriptCallbacks) scriptCallbacks = std::make_unique<std::map<int, QzLuaFunctionDelegate*>>();
    QzLuaFunctionDelegate* d = QzLuaFunctionDelegate::create(handler, extra);
    // create returns an autoreleased object; this reference belongs to the map and is released by
    // EraseFrame or ReleaseAll.
    d->retain();
    (*scriptCallbacks)[frame] = d;
}

void QzMovieClip::setLuaEndCallback(int handler, int extra) {
    setLuaCallbackAtFrame(getFrameLength() - 1, handler, extra);
}

void QzMovieClip::checkAndClearCallAtFrame(int frame) {
    EraseFrame(frameCallbacks.get(), frame);
    EraseFrame(scriptCallbacks.get(), frame);
}

// Returns true when the frame has a registration, in which case the frame has already been set and
// the caller must not set it again. The frame changes before the callback runs, so the callback
// sees the clip on its new frame and may move it elsewhere.
bool QzMovieClip::checkAndCallAtFrame(int frame) {
    if (scriptCallbacks && scriptCallbacks->count(frame)) {
        setCurrentFrameIndex(frame);
        return true;
    }
    if (!frameCallbacks) return false;
    auto it = frameCallbacks->find(frame);
    if (it == frameCallbacks->end()) return false;
    FuncCallFuncNDelegate* d = it->second;
    setCurrentFrameIndex(frame);
    d->retain();  // the callback may replace or clear its own registration
    d->doCallback(this);
    d->release();
    return true;
}

void QzMovieClip::updateFrame(float dt) {
    // Skips a clip whose one remaining reference belongs to the autorelease pool.
    if (retainCount() == 1 && engine::AutoreleasePool::instance().contains(this)) return;
    if (!onStage) return;
    const int frameCount = getFrameLength();
    if (frameCount <= 0) return;
    // An override of 0 means the symbol's own rate. A negative override is clamped to 0, which
    // freezes the clip while it still counts as playing.
    const int rate =
        std::clamp(frameRateOverride != 0 ? frameRateOverride : symbolInfo->frameRate, 0, kMaxFrameRate);
    frameAccumulator += rate * dt;
    if (frameAccumulator < 1) return;
    if (!frameCallbacks && !scriptCallbacks) {
        // Without callbacks the clip jumps straight to the final frame. With 12 frames, at frame
        // 10 and an accumulator of 3.5, n is 3, 13 % 12 gives frame 1, and 0.5 is kept for the
        // next step.
        const int n = static_cast<int>(frameAccumulator);
        frameAccumulator -= n;
        const long long next = static_cast<long long>(std::max(currentFrameIndex, 0)) + n;
        setCurrentFrameIndex(static_cast<int>(next < frameCount ? next : next % frameCount));
        return;
    }
    retain();  // a callback may stop, move or remove this clip; it stays valid until this step returns
    int index = currentFrameIndex;
    bool found = false;
    // With callbacks the clip advances one frame at a time so that no registered frame is jumped
    // over. Frames without a registration are only counted, and the last of them is shown after
    // the loop. After a callback, counting goes on from wherever it left the clip; if it called
    // stop(), the accumulator is -1 and the loop ends.
    while (frameAccumulator >= 1) {
        frameAccumulator -= 1;
        index = (std::max(index, 0) + 1) % frameCount;
        found = checkAndCallAtFrame(index);
        if (found) index = currentFrameIndex;
    }
    if (!found) setCurrentFrameIndex(index);
    release();
}

void QzMovieClip::initMovieClipUpdateFrame() {
    // A callback may call this during a walk, and the clock whose update is running must not be
    // replaced then.
    if (isUpdatingAllFrame) return;
    engine::Scheduler* scheduler = engine::Director::getInstance().getScheduler();
    if (updateMovieClipMap) {
        dropDeadEntries();  // clips still alive keep playing: their entries stay
    } else {
        updateMovieClipMap = new Registry();
    }
    if (pJustForQzMovieclipUpdateFrame) {
        // The scheduled lambda holds the clock as a plain pointer, so it is unscheduled before the
        // reference is released.
        scheduler->unscheduleUpdate(pJustForQzMovieclipUpdateFrame);
        engine::SafeRelease(pJustForQzMovieclipUpdateFrame);
    }
    pJustForQzMovieclipUpdateFrame = new JustForQzMovieclipUpdateFrame();
    JustForQzMovieclipUpdateFrame* clock = pJustForQzMovieclipUpdateFrame;
    scheduler->scheduleUpdate(clock, engine::Scheduler::kPriorityMovieClock, false,
                              [clock](float dt) { clock->update(dt); });
}

void QzMovieClip::upateAllFrame(float dt) {
    if (isUpdatingAllFrame || !updateMovieClipMap) return;
    // Written this way round so that a NaN is rejected along with zero and negative times.
    if (!(dt > 0)) return;
    isUpdatingAllFrame = true;
    Registry& r = *updateMovieClipMap;
    // After a long pause the clips advance by at most kMaxClockStep; the rest of the time is
    // dropped.
    float remaining = std::min(dt, kMaxClockStep);
    while (remaining > 0) {
        // All clips pass through one sub-step before the next begins. If minInnerTime were 0.02, a
        // dt of 0.05 would run as 0.02, 0.02 and about 0.01.
        const float step = remaining < minInnerTime ? remaining : minInnerTime;
        // Clips that start playing during the walk are visited when they come after the current one; no
        // entry leaves the array until the walk ends. The entry is read before the step, which may insert.
        for (g_walkIndex = 0; g_walkIndex < r.size(); ++g_walkIndex) {
            const RegistryEntry e = r[g_walkIndex];
            if (e.playing && e.clip) e.clip->updateFrame(step);
        }
        remaining = remaining >= minInnerTime ? remaining - minInnerTime : 0;
    }
    // Must be cleared before dropDeadEntries, which does nothing while a walk is marked as
    // running.
    isUpdatingAllFrame = false;
    if (g_deadDuringWalk) {
        g_deadEntries += g_deadDuringWalk;
        g_deadDuringWalk = 0;
        dropDeadEntries();
    }
}

// Outside a walk this is the number of living clips that have ever played, stopped ones included.
size_t QzMovieClip::registrySize() {
    return updateMovieClipMap ? updateMovieClipMap->size() - g_deadEntries : 0;
}

}  // namespace korvath
