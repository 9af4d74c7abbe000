// A playable symbol instance: the current frame, a playing state and callbacks on chosen frames. Every
// playing clip is advanced by one global frame clock, scheduled right after the action manager, which splits
// each frame's time into sub-steps of at most 1/60 s.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "korvath/base/core/CallbackDelegate.h"
#include "korvath/movieclip/display/QzSimpleSprite.h"

namespace korvath {

class QzMovieClip : public QzSimpleSprite {
public:
    static constexpr float minInnerTime = 0.016666668f;  // the longest sub-step
    static constexpr float kMaxClockStep = 0.25f;        // longer frames (after a resume) are cut to this
    static constexpr int kMaxFrameRate = 1000;

    // The clock's update node.
    class JustForQzMovieclipUpdateFrame : public engine::Node {
    public:
        void update(float dt) override;
    };

    static QzMovieClip* create(const std::string& name);
    static QzMovieClip* create(const char* name);
    static QzMovieClip* create(int libId);
    static QzMovieClip* node(const std::string& name) { return create(name); }
    static QzMovieClip* node(const char* name) { return create(name); }
    static QzMovieClip* node(int libId) { return create(libId); }

    explicit QzMovieClip(const std::string& name);
    explicit QzMovieClip(const char* name);
    explicit QzMovieClip(int libId);
    ~QzMovieClip() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void resetToFrame(int frame) override;

    bool play();
    bool stop();
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    int getCurrentFrameIndex() const { return currentFrameIndex; }
    int getFrameLength() const;
    void setCurrentFrameIndex(int frame);
    void setCurrentFrameIndexWithCheckCall(int frame);

    // Callbacks on frames; a null target removes the frame's callbacks.
    void setPlayCallbackAtFrame(int frame, engine::Object* target, SEL_CallFuncN member);
    void setPlayEndCallback(engine::Object* target, SEL_CallFuncN member);
    void setLuaCallbackAtFrame(int frame, int handler, int extra);
    void setLuaEndCallback(int handler, int extra);
    void checkAndClearCallAtFrame(int frame);

    static void initMovieClipUpdateFrame();
    static void upateAllFrame(float dt);
    void updateFrame(float dt);
    bool checkAndCallAtFrame(int frame);

    bool isPlaying() const { return playing; }
    bool isOnStage() const { return onStage; }
    float getFrameAccumulator() const { return frameAccumulator; }
    static bool isUpdatingAllFrame;
    static size_t registrySize();

    int frameRateOverride = 0;  // frames per second; 0: the symbol's rate

private:
    struct RegistryEntry {
        uint64_t serial;
        QzMovieClip* clip;  // null once the clip is gone, until the entry is dropped
        bool playing;
    };
    using Registry = std::vector<RegistryEntry>;
    static RegistryEntry* findEntry(uint64_t serial);
    static void dropDeadEntries();
    void setRegistryFlag(bool on);
    bool validFrame(int frame) const;
    bool callbackFrameInRange(int frame) const;  // logs a frame outside the clip

    // Every clip that ever played, in creation order (ascending serials), walked by index.
    static Registry* updateMovieClipMap;
    static JustForQzMovieclipUpdateFrame* pJustForQzMovieclipUpdateFrame;

    const uint64_t m_serial;
    int currentFrameIndex = -1;
    float frameAccumulator = 0;
    bool playing = false;
    bool onStage = false;
    std::unique_ptr<std::map<int, FuncCallFuncNDelegate*>> frameCallbacks;   // retained delegates
    std::unique_ptr<std::map<int, QzLuaFunctionDelegate*>> scriptCallbacks;  // retained delegates
};

}  // namespace korvath
