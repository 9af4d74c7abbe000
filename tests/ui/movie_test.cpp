// The movie node over the movie-clip library: play once or loop, pause and resume, placement, a missing
// symbol, deletion at any time, and the touchable variant.
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Director.h"
#include "korvath/LoadInfoLib.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzTextureInfoLib.h"
#include "korvath/movieclip/QzMovieClip.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCMovieEx.h"
#include "ui/pictures/CCMovieTouch.h"

namespace {

constexpr float kClipFrame = 1.0f / 30;  // the sample clips run at 30 frames per second

// Fixture that loads the sample clips afresh for each test, so that nothing one test leaves in the
// clip and texture libraries reaches the next.
class MovieTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        korvath::QzMovieClipInfoLib::resetInstance();
        korvath::QzTextureInfoLib::resetInstance();
        // Comes after both resets, which would otherwise throw away what is loaded here.
        korvath::LoadInfoLib::loadInfoLib("asset/anim/animxml.index", "asset/anim/plist.index", "unused");
        m_layer = CCGameLayer::create(0, nullptr);
    }
    void TearDown() override {
        // The base tear-down runs before the libraries are reset, in the reverse order of SetUp.
        UiTest::TearDown();
        korvath::QzMovieClipInfoLib::resetInstance();
        korvath::QzTextureInfoLib::resetInstance();
    }
    CCGameLayer* m_layer = nullptr;
};

// Deletes itself from inside the clip's end callback.
class SelfDeletingMovie : public CCMovieEx {
public:
    explicit SelfDeletingMovie(bool* gone) : m_gone(gone) {
        // The cast turns a method of this class into the callback type of the base. That is valid
        // only because the object it is called on really is a SelfDeletingMovie.
        m_endCallback = static_cast<EndCallback>(&SelfDeletingMovie::End);
    }
    void End(engine::Node*) {
        *m_gone = true;
        // Must stay the last statement: the flag is reached through the member m_gone, which is
        // gone after this. It also means the object has to come from new.
        delete this;
    }

private:
    // Points to a flag in the test, which outlives this node and can still be read after the
    // deletion.
    bool* m_gone;
};

// Globals, because the touch callbacks are plain functions without an object to store results in.
// The test that uses the counters resets them first.
int g_began = 0, g_ended = 0;
void* g_param = nullptr;
void Began(engine::Touch*, void* p) {
    ++g_began;
    g_param = p;
}
// Only fills the third callback place; no test counts moves.
void Moved(engine::Touch*, void*) {}
void Ended(engine::Touch*, void*) {
    ++g_ended;
}

}  // namespace

TEST_F(MovieTest, PlayOnceStopsOnTheLastFrameAndStaysDone) {
    CCMovieEx* movie = CCMovieEx::Create("idle", "hero", m_layer, 1);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->GetTypeTag(), CCTransform::kTagMovie);
    EXPECT_EQ(movie->GetSymbolName(), "hero_idle");
    korvath::QzMovieClip* clip = movie->GetSprite(true);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), m_layer);
    EXPECT_TRUE(m_layer->IsInLoopSet(movie));
    EXPECT_FALSE(movie->LoopAnimeRun());
    // The last frame has index 9, so twelve steps at the clip's own rate go past the end with a
    // little to spare.
    testenv::StepFrames(12, kClipFrame);
    EXPECT_TRUE(movie->IsAnimeDone());
    EXPECT_EQ(clip->getCurrentFrameIndex(), 9);
    EXPECT_FALSE(clip->isPlaying());
    movie->GoOnAnime();  // a finished clip stays stopped
    testenv::StepFrames(3, kClipFrame);
    EXPECT_EQ(clip->getCurrentFrameIndex(), 9);
    // Stopping drops the clip and takes the node out of the layer's loop set, but the done state
    // survives, so code that asks later still gets the right answer.
    movie->StopAnime();
    EXPECT_EQ(movie->GetSprite(), nullptr);
    EXPECT_FALSE(m_layer->IsInLoopSet(movie));
    EXPECT_TRUE(movie->IsAnimeDone());
    delete movie;
}

TEST_F(MovieTest, APlayOnceMovieStartedAgainPlaysAgainBeforeItIsDone) {
    CCMovieEx* movie = CCMovieEx::Create("idle", "hero", m_layer, 1);
    testenv::StepFrames(12, kClipFrame);
    ASSERT_TRUE(movie->IsAnimeDone());
    movie->StopAnime();
    // RunAnime has to clear the done state of the first run. Otherwise code waiting on IsAnimeDone
    // would take the second attack for finished before it was seen.
    movie->RunAnime();  // an attack played a second time
    EXPECT_FALSE(movie->IsAnimeDone());
    EXPECT_TRUE(movie->GetSprite()->isPlaying());
    testenv::StepFrames(12, kClipFrame);
    EXPECT_TRUE(movie->IsAnimeDone());
    delete movie;
}

TEST_F(MovieTest, LoopCountZeroLoopsForEver) {
    CCMovieEx* movie = CCMovieEx::Create("idle", "hero", m_layer, 0);
    // Twenty-five steps cover the ten frames more than twice, so a clip that stopped after one or
    // two rounds would be noticed.
    testenv::StepFrames(25, kClipFrame);
    EXPECT_FALSE(movie->IsAnimeDone());
    EXPECT_TRUE(movie->GetSprite()->isPlaying());
    delete movie;
}

TEST_F(MovieTest, LayerPauseKeepsTheFrame) {
    CCMovieEx* movie = CCMovieEx::Create("idle", "hero", m_layer, 0);
    korvath::QzMovieClip* clip = movie->GetSprite();
    testenv::StepFrames(4, kClipFrame);
    // Read from the clip rather than assumed, so the test depends only on the difference before
    // and after the pause.
    const int frame = clip->getCurrentFrameIndex();
    m_layer->AnimesPause();
    testenv::StepFrames(4, kClipFrame);
    EXPECT_EQ(clip->getCurrentFrameIndex(), frame);
    m_layer->AnimesGoOn();
    testenv::StepFrames(1, kClipFrame);
    // The clip goes on with the very next frame; the time spent paused is not caught up.
    EXPECT_EQ(clip->getCurrentFrameIndex(), frame + 1);
    delete movie;
}

TEST_F(MovieTest, PlacementFollowsTheNode) {
    // Built with new and Init so that every setting is made before RunAnime, which must then apply
    // the stored values to the clip.
    auto* movie = new CCMovieEx();
    ASSERT_TRUE(movie->Init("idle", "hero", m_layer, 0));
    movie->SetPosition(100, 200);
    movie->SetLocalPos(5, 6);
    movie->SetZOrder(7);
    movie->SetColor(engine::Color3B(10, 20, 30));
    movie->SetScale(2, 3);
    movie->RunAnime();
    korvath::QzMovieClip* clip = movie->GetSprite();
    ASSERT_NE(clip, nullptr);
    // Position plus local position: 100 + 5 and 200 + 6.
    EXPECT_EQ(clip->getPosition(), engine::Point(105, 206));
    EXPECT_EQ(clip->getZOrder(), 7);
    EXPECT_EQ(clip->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(clip->getScaleX(), 2);  // the stored sprite scale, applied by RunAnime
    EXPECT_FLOAT_EQ(clip->getScaleY(), 3);
    // From here on the clip exists, and changes to the node must reach it at once: the move gives
    // 105 + 10 and 206 - 6, the z-order 7 + 2.
    movie->SetSpriteScale(engine::Size(4, 5));
    EXPECT_FLOAT_EQ(clip->getScaleY(), 5);
    movie->Move(10, -6);
    EXPECT_EQ(clip->getPosition(), engine::Point(115, 200));
    movie->SetLocalZOrder(2);
    EXPECT_EQ(clip->getZOrder(), 9);
    delete movie;
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
}

TEST_F(MovieTest, MissingSymbolLeavesNoClipAndAPlayOnceNodeDone) {
    // A missing symbol still gives a node, only without a clip, so callers get no null pointer
    // back.
    CCMovieEx* once = CCMovieEx::Create("nothing", "hero", m_layer, 1);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->GetSprite(), nullptr);
    // No clip means no end callback will ever come. The node counts as done from the start, so
    // that code waiting for the end does not wait for ever.
    EXPECT_TRUE(once->IsAnimeDone());
    // Each of these calls has to cope with the absent clip, while the position is still stored in
    // the node.
    once->SetPosition(1, 2);
    once->PauseAnime();
    once->GoOnAnime();
    once->StopAnime();
    EXPECT_EQ(once->GetPositionX(), 1);
    CCMovieEx* looping = CCMovieEx::Create("nothing", "hero", m_layer, 0);
    // With loop count 0 there is no end to reach, so even without a clip the node is not done.
    EXPECT_FALSE(looping->IsAnimeDone());
    delete once;
    delete looping;
}

TEST_F(MovieTest, DeletingTheNodeAtAnyTimeIsSafe) {
    // Deleted while its clip is still held elsewhere and playing.
    CCMovieEx* movie = CCMovieEx::Create("idle", "hero", m_layer, 1);
    korvath::QzMovieClip* clip = movie->GetSprite();
    // An extra reference keeps the clip alive when the node lets go of it.
    clip->retain();
    delete movie;
    // The deleted node has already taken the clip off the layer, so it can be added to another
    // parent and go on playing.
    m_scene->addChild(clip);
    testenv::StepFrames(15, kClipFrame);  // the end frame passes: no callback reaches the deleted node
    clip->removeFromParent();
    // Balances the retain above; the clip is not to be used after this.
    clip->release();
    // Deleted from inside its own end callback.
    bool gone = false;
    auto* self = new SelfDeletingMovie(&gone);
    // Set up by hand, because Create makes a plain CCMovieEx and not this subclass.
    self->Init("idle", "hero", m_layer, 1);
    self->RunAnime();
    testenv::StepFrames(12, kClipFrame);
    // The node is gone by now, so the test reads only its own flag and must not touch or delete
    // self.
    EXPECT_TRUE(gone);
    // The deletion happens while frames are being stepped, and the loop set must still end up
    // without the node.
    EXPECT_EQ(m_layer->GetLoopSetSize(), 0u);
    testenv::StepFrames(2, kClipFrame);
}

TEST_F(MovieTest, TouchNodeHandsTouchesToItsCallbacks) {
    g_began = g_ended = 0;
    int param = 0;
    // The layer holds this pointer and passes it to the callback unchanged, which the comparison
    // with g_param proves.
    m_layer->SetTouchCallBackParameter(&param);
    CCMovieTouch* touch =
        CCMovieTouch::Create("idle", "hero", m_layer, 0, engine::Size(100, 100), Began, Moved, Ended);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->GetTypeTag(), CCTransform::kTagMovie);
    EXPECT_NE(touch->GetSprite(), nullptr);
    touch->SetPosition(320, 500);
    EXPECT_EQ(m_layer->GetTouchSetSize(), 1);
    // Sent at the node's own position, well inside its 100 by 100 area. Kind 0 reaches Began and
    // kind 2 reaches Ended.
    Touch(0, 320, 500);
    Touch(2, 320, 500);
    EXPECT_EQ(g_began, 1);
    EXPECT_EQ(g_ended, 1);
    EXPECT_EQ(g_param, &param);
    delete touch;
    EXPECT_EQ(m_layer->GetTouchSetSize(), 0);
}
