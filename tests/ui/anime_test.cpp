// Frame-sequence nodes: the frame clock, loops, the loop set and the sprite's life.
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCAnimeTouch.h"
#include "ui/CCGameLayer.h"
#include "ui/CCSpriteManager.h"
#include "ui/ResFactory.h"

namespace {

// Gives the tests one layer and an atlas whose frames all differ in size, so a size alone tells
// which frame a node has taken it from.
class AnimeTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddAtlas("Anim", {{"f0.png", 10, 10}, {"f1.png", 20, 12}, {"f2.png", 30, 14}, {"one.png", 8, 8}});
        m_layer = CCGameLayer::create(0, m_scene);
    }
    engine::SpriteFrame* Frame(const char* name) { return ResFactory::Instance()->GetSpriteFrame("", name); }
    std::vector<std::string> Three() const { return {"f0.png", "f1.png", "f2.png"}; }
    CCGameLayer* m_layer = nullptr;
};

TEST_F(AnimeTest, PlayedOnceEachFrameStaysThreeCallsAndTheLastFrameStays) {
    CCAnimeEx* a = CCAnimeEx::Create("Anim", Three(), m_layer, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(m_layer->IsInLoopSet(a));
    // While the node is in the loop set, the layer advances it as well; taking it out makes the
    // calls below the only ticks.
    m_layer->DelLoopSetTransform(a);  // drive the clock by hand
    std::string shown;
    bool done = false;
    int calls = 0;
    // The limit of 20 ends the loop if the animation fails to finish, so a broken clock gives a
    // failed count instead of a hang.
    while (!done && calls < 20) {
        done = a->LoopAnimeRun();
        ++calls;
        for (const char* n : {"f0.png", "f1.png", "f2.png"})
            if (a->GetSprite()->isFrameDisplayed(Frame(n))) shown += n[1];
    }
    EXPECT_EQ(calls, 9);
    // Each picture lasts three calls, but the sample is taken after the call. Calls 1 and 2 show
    // 0, call 3 already switches to 1, call 6 switches to 2, and call 9 ends the run with 2 still
    // up, giving two, three and four digits.
    EXPECT_EQ(shown, "001112222");
    EXPECT_TRUE(a->GetSprite()->isFrameDisplayed(Frame("f2.png")));
    EXPECT_TRUE(a->IsAnimeDone());
    // A further call after the end still reports done, so a caller may keep ticking a finished
    // node.
    EXPECT_TRUE(a->LoopAnimeRun());
    delete a;
}

TEST_F(AnimeTest, EndlessLoopCyclesAndNeverFinishes) {
    // A loop count of 0 means endless, where 1 plays the sequence once. The layer drives this
    // node, so each stepped frame is one tick.
    CCAnimeEx* a = CCAnimeEx::Create("Anim", Three(), m_layer, 0);
    testenv::StepFrames(30);
    EXPECT_TRUE(m_layer->IsInLoopSet(a));
    EXPECT_FALSE(a->IsAnimeDone());
    EXPECT_EQ(a->GetFrameIndex(), 10 % 3);  // 30 frames at 3 per picture: 10 changes
    delete a;
}

TEST_F(AnimeTest, MeasuredRateScalesTheClock) {
    const struct {
        float tickCount;
        int callsPerFrame;
    } cases[] = {{60, 3}, {30, 2}, {20, 1}};
    // The expected counts follow 3 * rate / 60 rounded up: 60 gives 3, 30 gives 1.5 and so 2, 20
    // gives 1. The rate is a static shared by all nodes and is set here before the node is
    // created.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickCount);
        CCAnimeEx::s_tickCount = c.tickCount;
        CCAnimeEx* a = CCAnimeEx::Create("Anim", Three(), m_layer, 0);
        m_layer->DelLoopSetTransform(a);
        int calls = 0;
        // The index leaving 0 marks the first picture change; the limit of 10 stops the loop if it
        // does not come.
        while (a->GetFrameIndex() == 0 && calls < 10) {
            a->LoopAnimeRun();
            ++calls;
        }
        EXPECT_EQ(calls, c.callsPerFrame);
        delete a;
    }
}

TEST_F(AnimeTest, SingleFrameIsDoneAtOnceAndNeverLoops) {
    CCAnimeEx* a = CCAnimeEx::Create("Anim", "one.png", m_layer);
    ASSERT_NE(a, nullptr);
    // One picture has nothing to advance, so the node stays out of the loop set and counts as done
    // without a tick.
    EXPECT_FALSE(m_layer->IsInLoopSet(a));
    EXPECT_TRUE(a->IsAnimeDone());
    EXPECT_EQ(a->GetOrginalSize(), engine::Size(8, 8));
    delete a;
    // An empty frame list makes creation fail, so there is no node to delete.
    EXPECT_EQ(CCAnimeEx::Create("Anim", std::vector<std::string>{}, m_layer, 1), nullptr);
}

TEST_F(AnimeTest, HitSizeIsTheLastFrameOfTheIndex) {
    CCAnimeEx a;
    ASSERT_TRUE(a.Init("Anim", Three(), m_layer, 1));
    EXPECT_EQ(a.GetOrginalSize(), engine::Size(30, 14));
    EXPECT_EQ(a.getContentSize(), engine::Size(30, 14));
    // Init may be called again on the same object and replaces the earlier size. The last name is
    // not in the atlas, so the size becomes zero instead of falling back to the 10 by 10 of
    // f0.png.
    ASSERT_TRUE(a.Init("Anim", {"f0.png", "absent.png"}, m_layer, 1));
    EXPECT_EQ(a.GetOrginalSize(), engine::Size(0, 0));
}

TEST_F(AnimeTest, RunTwiceMakesOneSpriteAndARestartKeepsTheLook) {
    CCAnimeEx* a = CCAnimeEx::Create("Anim", Three(), m_layer, 1);
    a->SetPosition(50, 60);
    a->SetLocalZOrder(4);
    a->SetColor(engine::Color3B(1, 2, 3));
    a->SetScale(2);
    a->SetFlipX(true);
    const size_t children = m_layer->getChildrenCount();
    // Create has already started the node, so this second run must neither add another child to
    // the layer nor raise the count of running nodes.
    a->RunAnime();
    EXPECT_EQ(m_layer->getChildrenCount(), children);
    EXPECT_EQ(CCAnimeEx::s_AnimeCount, 1);
    // Four ticks move past the first picture, which lasts three, so index 0 after the restart
    // proves that the clock was reset.
    testenv::StepFrames(4);
    a->StopAnime();
    EXPECT_EQ(a->GetSprite(), nullptr);
    EXPECT_FALSE(m_layer->IsInLoopSet(a));
    EXPECT_EQ(CCAnimeEx::s_AnimeCount, 0);
    // Stopping destroyed the sprite, so this run builds a new one. Position, order, colour, scale
    // and flip must therefore be kept in the node and applied again.
    a->RunAnime();
    engine::Sprite* s = a->GetSprite();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(a->GetFrameIndex(), 0);
    EXPECT_TRUE(s->isFrameDisplayed(Frame("f0.png")));
    EXPECT_EQ(s->getPosition(), engine::Point(50, 60));
    EXPECT_EQ(s->getZOrder(), 4);
    EXPECT_TRUE(s->getColor() == engine::Color3B(1, 2, 3));
    EXPECT_EQ(s->getScaleX(), 2);
    EXPECT_TRUE(s->isFlipX());
    delete a;
    EXPECT_EQ(CCAnimeEx::s_AnimeCount, 0);
}

TEST_F(AnimeTest, ScaleSetBeforeRunIsApplied) {
    CCAnimeEx a;
    ASSERT_TRUE(a.Init("Anim", {"one.png"}, m_layer, 1));
    // The scale is set before the run, so the node has to remember it and hand it to the sprite
    // when RunAnime shows one.
    a.SetScale(2);
    a.RunAnime();
    EXPECT_EQ(a.GetSprite()->getScaleY(), 2);
}

TEST_F(AnimeTest, PauseFreezesAndGoOnResumesWithTheClockAsItWas) {
    CCAnimeEx* a = CCAnimeEx::Create("Anim", Three(), m_layer, 0);
    testenv::StepFrames(2);  // two calls into the first frame
    a->PauseAnime();
    testenv::StepFrames(10);
    EXPECT_EQ(a->GetFrameIndex(), 0);
    a->GoOnAnime();
    // Two ticks were spent before the pause, so this one is the third and changes the picture. Had
    // the pause reset the clock, the index would still be 0.
    testenv::StepFrames(1);
    EXPECT_EQ(a->GetFrameIndex(), 1);
    delete a;
}

TEST_F(AnimeTest, NodeLeavesTheLoopSetWhenStoppedSwitchedToOneFrameOrDeleted) {
    CCAnimeEx* a = CCAnimeEx::Create("Anim", Three(), m_layer, 0);
    // Switching a playing node to a single picture must also take it out of the loop set, or the
    // next tick would go on with the old sequence.
    CCSpriteManager::SetSpriteFramePtr(a, "Anim", "one.png");
    EXPECT_FALSE(m_layer->IsInLoopSet(a));
    EXPECT_TRUE(a->GetSprite()->isFrameDisplayed(Frame("one.png")));
    a->StopAnime();
    delete a;

    CCAnimeEx* b = CCAnimeEx::Create("Anim", Three(), m_layer, 0);
    delete b;  // deleted while playing
    EXPECT_EQ(m_layer->GetLoopSetSize(), 0u);
    // Stepping after the delete checks that the layer no longer calls the node; a pointer left in
    // the loop set would be used after it was freed.
    testenv::StepFrames(3);
}

TEST_F(AnimeTest, FrameMissingFromTheIndexShowsAPlaceholderNotANullFrame) {
    // The capture has to exist before Create, because the missing name is logged while the node is
    // being made.
    testenv::LogCapture log;
    CCAnimeEx* a = CCAnimeEx::Create("Anim", "absent.png", m_layer);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetSprite(), nullptr);
    EXPECT_NE(a->GetSprite()->displayFrame(), nullptr);
    EXPECT_TRUE(log.contains("absent.png"));
    delete a;
}

TEST_F(AnimeTest, NameOnlyCreatePlaysTheFrameNamedAfterTheAtlas) {
    AddAtlas("Solo", {{"Solo.png", 5, 6}});
    // With no frame name given, the atlas name plus ".png" is used: Solo leads to Solo.png, whose
    // 5 by 6 size is checked next.
    CCAnimeEx* a = CCAnimeEx::Create("Solo", m_layer);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetOrginalSize(), engine::Size(5, 6));
    EXPECT_TRUE(a->GetSprite()->isFrameDisplayed(Frame("Solo.png")));
    delete a;
}

TEST_F(AnimeTest, TouchNodeForwardsToItsCallbacksAndUnregisters) {
    // The callbacks are lambdas without captures, and they can still reach a static local. Because
    // it outlives the test body, it is cleared before use in case the test runs again in the same
    // process.
    static std::string log;
    log.clear();
    auto began = [](engine::Touch*, void*) { log += "b"; };
    auto moved = [](engine::Touch*, void*) { log += "m"; };
    auto ended = [](engine::Touch*, void*) { log += "e"; };
    // With one callback null, Create returns nullptr and leaves nothing behind in the touch set.
    EXPECT_EQ(CCAnimeTouch::Create("Anim", {"one.png"}, m_layer, 1, began, nullptr, ended), nullptr);
    EXPECT_EQ(m_layer->GetTouchSetSize(), 0);
    CCAnimeTouch* t = CCAnimeTouch::Create("Anim", {"one.png"}, m_layer, 1, began, moved, ended);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetTypeTag(), CCTransform::kTagAnimeTouch);
    t->SetPosition(200, 200);
    // The first argument is the phase: 0 began, 1 moved, 2 ended, which gives "bme". The first
    // touch is one unit from the node's position.
    Touch(0, 201, 201);
    Touch(1, 205, 201);
    Touch(2, 205, 201);
    EXPECT_EQ(log, "bme");
    delete t;
    EXPECT_EQ(m_layer->GetTouchSetSize(), 0);
}

TEST(CCAnimeExSplit, KeepsEmptyPieces) {
    // Three separators always make four pieces, so the doubled one and the trailing one each leave
    // an empty string, and positions in the list stay meaningful.
    EXPECT_EQ(CCAnimeEx::SplitStr("a;;b;", ";"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(CCAnimeEx::SplitStr("ab", ";"), (std::vector<std::string>{"ab"}));
}

}  // namespace
