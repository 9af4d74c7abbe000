// Playback: the global frame clock and its sub-steps, frame callbacks, goto, stage rules and the registry.
#include <functional>

#include "KorvathTest.h"
#include "engine/Scheduler.h"
#include "korvath/factory/QzMovieClipFactory.h"
#include "korvath/movieclip/QzMovieClip.h"

using namespace korvath;
using namespace korvath_test;

namespace {

// Records frame callbacks and runs an optional action inside them.
class Recorder : public engine::Object {
public:
    void onFrame(engine::Node* node) {
        auto* clip = static_cast<QzMovieClip*>(node);
        frames.push_back(clip->getCurrentFrameIndex());
        if (action) action(clip);
    }
    std::vector<int> frames;
    std::function<void(QzMovieClip*)> action;
};

class PlaybackTest : public KorvathTest {
protected:
    void SetUp() override {
        KorvathTest::SetUp();
        ASSERT_TRUE(LoadJson(File(Symbol("ten", 10, 30, {Layer(10, {KeyFrame(0, {Element(3, "dot")})})}) +
                                  "," + Symbol("one", 1, 30, {Layer(1, {KeyFrame(0, {Element(3, "dot")})})}) +
                                  "," + Symbol("none", 0, 30, {Layer(0, {})}))));
    }
    // A clip of the symbol, on stage.
    QzMovieClip* OnStage(const std::string& name) {
        QzMovieClip* clip = QzMovieClipFactory::getMovieClipByName(name);
        if (clip) Stage()->addChild(clip);
        return clip;
    }
    static void Clock(float dt) { QzMovieClip::upateAllFrame(dt); }
    Recorder* recorder = nullptr;
    void TearDown() override {
        engine::SafeRelease(recorder);
        KorvathTest::TearDown();
    }
    Recorder* NewRecorder() {
        recorder = new Recorder();
        return recorder;
    }
};

}  // namespace

TEST_F(PlaybackTest, OneFrameOfFiftyMillisecondsRunsThreeSubSteps) {
    QzMovieClip* clip = OnStage("ten");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->getCurrentFrameIndex(), 0);
    // A frame per sub-step: watch the frame index through a callback on frame 1.
    Recorder* r = NewRecorder();
    clip->setPlayCallbackAtFrame(1, r, CallFuncNSelector(&Recorder::onFrame));
    Clock(0.05f);
    EXPECT_EQ(r->frames, std::vector<int>({1}));
    EXPECT_EQ(clip->getCurrentFrameIndex(), 1);
    EXPECT_NEAR(clip->getFrameAccumulator(), 0.5f, 1e-4);
}

TEST_F(PlaybackTest, ClockRunsRightAfterTheActionsAndBeforeGameUpdates) {
    QzMovieClip* clip = OnStage("ten");
    std::vector<std::string> order;
    engine::Scheduler* scheduler = engine::Director::getInstance().getScheduler();
    int token = 0;
    scheduler->scheduleUpdate(&token, 0, false, [&](float) {
        order.push_back("game:" + std::to_string(clip->getCurrentFrameIndex()));
    });
    testenv::StepFrames(2, 1.0f / 30);  // each frame moves the 30 fps clip by one
    scheduler->unscheduleUpdate(&token);
    EXPECT_EQ(order, std::vector<std::string>({"game:1", "game:2"}));
}

TEST_F(PlaybackTest, EndCallbackFiresOnceWithTheLastFrameShownThenLoops) {
    QzMovieClip* clip = OnStage("ten");
    Recorder* r = NewRecorder();
    clip->setPlayEndCallback(r, CallFuncNSelector(&Recorder::onFrame));
    for (int i = 0; i < 9; ++i) Clock(1.0f / 30);
    EXPECT_EQ(r->frames, std::vector<int>({9}));
    Clock(1.0f / 30);
    EXPECT_EQ(clip->getCurrentFrameIndex(), 0);
    EXPECT_EQ(r->frames.size(), 1u);
}

TEST_F(PlaybackTest, AFastClipNeverSkipsACallbackFrame) {
    QzMovieClip* clip = OnStage("ten");
    clip->frameRateOverride = 300;  // five frames per sub-step
    Recorder* r = NewRecorder();
    clip->setPlayCallbackAtFrame(3, r, CallFuncNSelector(&Recorder::onFrame));
    Clock(1.0f / 60);
    EXPECT_EQ(r->frames, std::vector<int>({3}));
    EXPECT_EQ(clip->getCurrentFrameIndex(), 5);
}

TEST_F(PlaybackTest, GotoRules) {
    QzMovieClip* clip = OnStage("ten");
    clip->gotoAndStop(4);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->getCurrentFrameIndex(), 4);
    clip->gotoAndStop(12);  // out of range: frame kept, clip stopped
    EXPECT_EQ(clip->getCurrentFrameIndex(), 4);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndPlay(4);  // stopped at 4: not re-placed, plays with the accumulator at 0
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_FLOAT_EQ(clip->getFrameAccumulator(), 0);
    clip->gotoAndPlay(2);  // already playing: the accumulator goes to -1, so frame 2 holds two periods
    EXPECT_FLOAT_EQ(clip->getFrameAccumulator(), -1);
    Clock(1.0f / 30);
    EXPECT_EQ(clip->getCurrentFrameIndex(), 2);
    Clock(1.0f / 30);
    EXPECT_EQ(clip->getCurrentFrameIndex(), 3);
    // Going to a callback frame runs its callback.
    Recorder* r = NewRecorder();
    clip->setPlayCallbackAtFrame(7, r, CallFuncNSelector(&Recorder::onFrame));
    clip->gotoAndStop(7);
    EXPECT_EQ(r->frames, std::vector<int>({7}));
}

TEST_F(PlaybackTest, CallbackFramesOutOfRangeRegisterNothing) {
    QzMovieClip* clip = OnStage("ten");
    Recorder* r = NewRecorder();
    testenv::LogCapture log;
    clip->setPlayCallbackAtFrame(-1, r, CallFuncNSelector(&Recorder::onFrame));
    clip->setPlayCallbackAtFrame(10, r, CallFuncNSelector(&Recorder::onFrame));
    EXPECT_TRUE(log.contains("panic panic: setPlayCallbackAtFrame get a frameIndex <0"));
    EXPECT_TRUE(log.contains("panic panic: setPlayCallbackAtFrame get a frameIndex >= frameCount"));
    EXPECT_EQ(r->retainCount(), 1u);  // no delegate holds it
    // A null target removes a frame's callback.
    clip->setPlayCallbackAtFrame(2, r, CallFuncNSelector(&Recorder::onFrame));
    EXPECT_EQ(r->retainCount(), 2u);
    clip->setPlayCallbackAtFrame(2, nullptr, nullptr);
    EXPECT_EQ(r->retainCount(), 1u);
}

TEST_F(PlaybackTest, OnlyClipsOnStageAdvance) {
    QzMovieClip* off = QzMovieClipFactory::getMovieClipByName("ten");
    off->retain();  // held by the test, not only by the pool
    Clock(0.1f);
    EXPECT_EQ(off->getCurrentFrameIndex(), 0);
    Stage()->addChild(off);
    Clock(1.0f / 30);
    EXPECT_EQ(off->getCurrentFrameIndex(), 1);
    off->removeFromParent();
    Clock(0.1f);
    EXPECT_EQ(off->getCurrentFrameIndex(), 1);
    off->release();
}

TEST_F(PlaybackTest, OneFrameAndNoFrameSymbols) {
    QzMovieClip* one = OnStage("one");
    EXPECT_FALSE(one->isPlaying());
    EXPECT_TRUE(one->play());
    Clock(0.25f);
    EXPECT_EQ(one->getCurrentFrameIndex(), 0);
    QzMovieClip* none = OnStage("none");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getFrameLength(), 0);
    EXPECT_EQ(none->getChildrenCount(), 0u);
    none->play();
    Recorder* r = NewRecorder();
    none->setPlayEndCallback(r, CallFuncNSelector(&Recorder::onFrame));  // frame -1: refused
    Clock(0.25f);
    EXPECT_EQ(none->getCurrentFrameIndex(), -1);
    EXPECT_TRUE(r->frames.empty());
}

TEST_F(PlaybackTest, ACallbackMayStopOrDeleteItsOwnClip) {
    QzMovieClip* stopper = OnStage("ten");
    QzMovieClip* deleter = OnStage("ten");
    Recorder* r = NewRecorder();
    r->action = [stopper](QzMovieClip* clip) {
        if (clip == stopper) {
            clip->stop();
        } else {
            clip->setPlayCallbackAtFrame(2, nullptr, nullptr);  // drops the delegate being called
            clip->removeFromParent();                           // the last reference goes
        }
    };
    stopper->setPlayCallbackAtFrame(2, r, CallFuncNSelector(&Recorder::onFrame));
    deleter->setPlayCallbackAtFrame(2, r, CallFuncNSelector(&Recorder::onFrame));
    testenv::StepFrames(1);  // the pool lets go of both clips
    const size_t before = QzMovieClip::registrySize();
    Clock(0.1f);
    EXPECT_EQ(r->frames, std::vector<int>({2, 2}));
    EXPECT_FALSE(stopper->isPlaying());
    EXPECT_EQ(stopper->getCurrentFrameIndex(), 2);
    EXPECT_EQ(QzMovieClip::registrySize(), before - 1);  // the deleted clip left the registry
}

TEST_F(PlaybackTest, DestroyedClipsLeaveTheRegistry) {
    const size_t before = QzMovieClip::registrySize();
    QzMovieClip* clip = QzMovieClipFactory::getMovieClipByName("ten");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(QzMovieClip::registrySize(), before + 1);
    testenv::StepFrames(1);  // drains the pool: the clip goes
    EXPECT_EQ(QzMovieClip::registrySize(), before);
}

// The clock walks clips in creation order. One that starts playing during the walk is advanced in that
// sub-step when it was made after the clip that started it, not when it was made before.
TEST_F(PlaybackTest, AClipStartedDuringTheWalkRunsWhenItComesLater) {
    QzMovieClip* earlier = OnStage("one");  // one frame: stopped, not yet in the registry
    QzMovieClip* starter = OnStage("ten");
    QzMovieClip* later = OnStage("one");
    ASSERT_TRUE(earlier && starter && later);
    const size_t before = QzMovieClip::registrySize();
    starter->frameRateOverride = 60;
    Recorder* r = NewRecorder();
    r->action = [earlier, later](QzMovieClip*) {
        earlier->play();
        later->play();
    };
    starter->setPlayCallbackAtFrame(1, r, CallFuncNSelector(&Recorder::onFrame));
    Clock(1 / 60.0f);  // the starter reaches frame 1 in this sub-step
    ASSERT_EQ(r->frames, std::vector<int>({1}));
    EXPECT_EQ(QzMovieClip::registrySize(), before + 2);
    EXPECT_FLOAT_EQ(earlier->getFrameAccumulator(), 0);
    EXPECT_FLOAT_EQ(later->getFrameAccumulator(), 0.5f);  // 30 frames per second for 1/60 s
    Clock(1 / 60.0f);
    EXPECT_FLOAT_EQ(earlier->getFrameAccumulator(), 0.5f);
}

// Clips that go together (a scene of them) leave the registry together; the others keep playing in order.
TEST_F(PlaybackTest, ManyClipsLeavingAtOnceLeaveTheRestPlaying) {
    std::vector<QzMovieClip*> clips;
    for (int i = 0; i < 12; ++i) clips.push_back(OnStage("ten"));
    testenv::StepFrames(1);  // the pool lets go: the stage holds the only reference
    const size_t before = QzMovieClip::registrySize();
    for (size_t i = 0; i < clips.size(); ++i)
        if (i % 4 != 3) clips[i]->removeFromParent();
    EXPECT_EQ(QzMovieClip::registrySize(), before - 9);
    const int frame = clips[3]->getCurrentFrameIndex();
    Clock(0.1f);  // three frames at 30 per second
    for (size_t i = 3; i < clips.size(); i += 4)
        EXPECT_EQ(clips[i]->getCurrentFrameIndex(), (frame + 3) % 10) << i;
    QzMovieClip* late = OnStage("ten");
    EXPECT_EQ(QzMovieClip::registrySize(), before - 8);
    EXPECT_TRUE(late->isPlaying());
}

TEST_F(PlaybackTest, AHugeFrameTimeIsCut) {
    QzMovieClip* clip = OnStage("ten");
    clip->frameRateOverride = 60;
    Recorder* r = NewRecorder();
    for (int f = 0; f < 10; ++f) clip->setPlayCallbackAtFrame(f, r, CallFuncNSelector(&Recorder::onFrame));
    Clock(3600.0f);                    // an hour in the background
    EXPECT_EQ(r->frames.size(), 15u);  // 0.25 s at 60 frames per second
}
