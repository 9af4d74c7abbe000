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
std::map<uint64_t, QzMovieClip::RegistryEntry>* QzMovieClip::updateMovieClipMap = nullptr;
QzMovieClip::JustForQzMovieclipUpdateFrame* QzMovieClip::pJustForQzMovieclipUpdateFrame = nullptr;

namespace {
uint64_t g_nextSerial = 0;
std::vector<uint64_t> g_deadDuringWalk;  // registry entries of clips destroyed while the clock walked

template <typename T>
void ReleaseAll(std::unique_ptr<std::map<int, T*>>& callbacks) {
    if (!callbacks) return;
    for (auto& [frame, d] : *callbacks) d->release();
    callbacks.reset();
}

template <typename T>
void EraseFrame(std::map<int, T*>* callbacks, int frame) {
    if (!callbacks) return;
    auto it = callbacks->find(frame);
    if (it == callbacks->end()) return;
    T* d = it->second;
    callbacks->erase(it);
    d->release();
}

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

QzMovieClip::QzMovieClip(const std::string& name) : QzSimpleSprite(name), m_serial(++g_nextSerial) {}
QzMovieClip::QzMovieClip(const char* name) : QzSimpleSprite(name), m_serial(++g_nextSerial) {}
QzMovieClip::QzMovieClip(int libId) : QzSimpleSprite(libId), m_serial(++g_nextSerial) {}

QzMovieClip::~QzMovieClip() {
    ReleaseAll(frameCallbacks);
    ReleaseAll(scriptCallbacks);
    if (!updateMovieClipMap) return;
    auto it = updateMovieClipMap->find(m_serial);
    if (it == updateMovieClipMap->end()) return;
    if (isUpdatingAllFrame) {
        it->second = RegistryEntry{nullptr, false};  // the walk skips it; erased when the walk ends
        g_deadDuringWalk.push_back(m_serial);
    } else {
        updateMovieClipMap->erase(it);
    }
}

bool QzMovieClip::init() {
    if (!QzSimpleSprite::init()) return false;
    playing = false;
    if (getFrameLength() > 1) {
        gotoAndPlay(0);
    } else {
        gotoAndStop(0);
    }
    return !buildOverrun();
}

void QzMovieClip::onEnter() {
    QzSimpleSprite::onEnter();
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
    if (!updateMovieClipMap) updateMovieClipMap = new std::map<uint64_t, RegistryEntry>();
    if (on) {
        (*updateMovieClipMap)[m_serial] = RegistryEntry{this, true};
    } else {
        auto it = updateMovieClipMap->find(m_serial);
        if (it != updateMovieClipMap->end()) it->second.playing = false;
    }
}

bool QzMovieClip::play() {
    if (!playing) {
        playing = true;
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
    frameAccumulator = -1;
    play();
}

void QzMovieClip::gotoAndStop(int frame) {
    setCurrentFrameIndexWithCheckCall(frame);
    stop();
}

void QzMovieClip::resetToFrame(int frame) {
    if (validFrame(frame)) updateToFrame(frame);
}

void QzMovieClip::setCurrentFrameIndex(int frame) {
    if (!validFrame(frame) || frame == currentFrameIndex) return;
    currentFrameIndex = frame;
    updateToFrame(frame);
}

void QzMovieClip::setCurrentFrameIndexWithCheckCall(int frame) {
    if (!validFrame(frame) || frame == currentFrameIndex) return;
    if (!checkAndCallAtFrame(frame)) setCurrentFrameIndex(frame);
}

void QzMovieClip::setPlayCallbackAtFrame(int frame, engine::Object* target, SEL_CallFuncN member) {
    if (!callbackFrameInRange(frame)) return;
    checkAndClearCallAtFrame(frame);
    if (!target) return;
    if (!frameCallbacks) frameCallbacks = std::make_unique<std::map<int, FuncCallFuncNDelegate*>>();
    (*frameCallbacks)[frame] = new FuncCallFuncNDelegate(target, member);
}

void QzMovieClip::setPlayEndCallback(engine::Object* target, SEL_CallFuncN member) {
    setPlayCallbackAtFrame(getFrameLength() - 1, target, member);
}

void QzMovieClip::setLuaCallbackAtFrame(int frame, int handler, int extra) {
    if (!callbackFrameInRange(frame)) return;
    checkAndClearCallAtFrame(frame);
    if (extra == 0) return;
    if (!scriptCallbacks) scriptCallbacks = std::make_unique<std::map<int, QzLuaFunctionDelegate*>>();
    QzLuaFunctionDelegate* d = QzLuaFunctionDelegate::create(handler, extra);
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
    if (retainCount() == 1 && engine::AutoreleasePool::instance().contains(this)) return;
    if (!onStage) return;
    const int frameCount = getFrameLength();
    if (frameCount <= 0) return;
    const int rate =
        std::clamp(frameRateOverride != 0 ? frameRateOverride : symbolInfo->frameRate, 0, kMaxFrameRate);
    frameAccumulator += rate * dt;
    if (frameAccumulator < 1) return;
    if (!frameCallbacks && !scriptCallbacks) {
        const int n = static_cast<int>(frameAccumulator);
        frameAccumulator -= n;
        const int current = std::max(currentFrameIndex, 0);
        setCurrentFrameIndex(static_cast<int>((static_cast<long long>(current) + n) % frameCount));
        return;
    }
    retain();  // a callback may stop, move or remove this clip; it stays valid until this step returns
    int index = currentFrameIndex;
    bool found = false;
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
    if (isUpdatingAllFrame) return;
    engine::Scheduler* scheduler = engine::Director::getInstance().getScheduler();
    if (updateMovieClipMap) {
        // Clips still alive keep playing: their entries stay; only dead ones are dropped.
        for (auto it = updateMovieClipMap->begin(); it != updateMovieClipMap->end();)
            it = it->second.clip ? std::next(it) : updateMovieClipMap->erase(it);
    } else {
        updateMovieClipMap = new std::map<uint64_t, RegistryEntry>();
    }
    if (pJustForQzMovieclipUpdateFrame) {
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
    if (!(dt > 0)) return;
    isUpdatingAllFrame = true;
    float remaining = std::min(dt, kMaxClockStep);
    while (remaining > 0) {
        const float step = remaining < minInnerTime ? remaining : minInnerTime;
        // Entries added during the walk are visited when they come after the current one; none is erased
        // until the walk ends.
        for (auto& [serial, entry] : *updateMovieClipMap)
            if (entry.playing && entry.clip) entry.clip->updateFrame(step);
        remaining = remaining >= minInnerTime ? remaining - minInnerTime : 0;
    }
    isUpdatingAllFrame = false;
    for (uint64_t serial : g_deadDuringWalk) {
        auto it = updateMovieClipMap->find(serial);
        if (it != updateMovieClipMap->end() && !it->second.clip) updateMovieClipMap->erase(it);
    }
    g_deadDuringWalk.clear();
}

size_t QzMovieClip::registrySize() {
    return updateMovieClipMap ? updateMovieClipMap->size() : 0;
}

}  // namespace korvath
