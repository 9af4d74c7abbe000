// The game layer: creation by priority, the single-touch dispatch over every layer, the per-frame loop set.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/UiTest.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"

namespace {

// A touch area that records what reaches it.
struct Probe : CCTransform {
    // The constructor enters the probe in the layer's touch set by address, so a probe must stay
    // where it was built and the layer must outlive it.
    Probe(CCGameLayer* layer, float x, float y, float w, float h, int z) : m_layer(layer) {
        SetOriginalSize(engine::Size(w, h));
        SetPosition(x, y);
        SetZOrder(z);
        layer->AddTouchTransform(this);
    }
    ~Probe() override { m_layer->DelTouchTransform(this); }
    // Also keeps the callback parameter, which shows whose value the dispatch passed on.
    void TouchBegan(engine::Touch*, void* p) override { log += "b", param = p; }
    void TouchMoved(engine::Touch*, void*) override { log += "m"; }
    void TouchEnded(engine::Touch*, void*) override { log += "e"; }
    void TouchCancelled(engine::Touch*, void*) override { log += "c"; }
    CCGameLayer* m_layer;
    std::string log;
    void* param = nullptr;
};

// Creates no layer itself, because the number of layers, their priorities and their order of
// creation are what the tests vary.
class GameLayerTest : public uitest::UiTest {};

// The second argument of create is the callback parameter, not the scene. The scene comes from
// InitSence, so the first create fails for lack of one. A negative priority becomes 0, and the
// z-order is the negated priority: 10 gives -10.
TEST_F(GameLayerTest, CreationNeedsASceneAndClampsThePriority) {
    CCGameLayer::InitSence(nullptr);
    EXPECT_EQ(CCGameLayer::create(1, nullptr), nullptr);
    CCGameLayer::InitSence(m_scene);
    CCGameLayer* low = CCGameLayer::create(-5, nullptr);
    CCGameLayer* ten = CCGameLayer::create(10, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->GetTouchPriority(), 0);
    EXPECT_EQ(low->getZOrder(), 0);
    EXPECT_EQ(ten->getZOrder(), -10);
    EXPECT_EQ(low->getParent(), m_scene);
    // Only the two successful layers are in the map; the refused one left no entry.
    EXPECT_EQ(CCGameLayer::GetMapGameLayer().size(), 2u);
}

struct WidgetDef {
    // An index into the priorities of the case, not a priority itself.
    int layer;
    float x, y;
    int z;
    bool hidden;
};
struct DispatchCase {
    const char* name;
    std::vector<int> priorities;
    std::vector<WidgetDef> widgets;
    int winner;  // index into widgets, -1 for none
};

// Layers are compared first, the lower number winning, then z-order within a layer, and then the
// later creation. In the first case z 0 on the layer of priority 1 beats z 100 on the layer of
// priority 10.
TEST_F(GameLayerTest, OneTouchGoesToOneWidgetByPriorityThenZOrderThenCreation) {
    const DispatchCase cases[] = {
        {"lower priority number beats any z-order",
         {10, 1},
         {{0, 100, 100, 100, false}, {1, 100, 100, 0, false}},
         1},
        {"higher render z-order within a layer", {0}, {{0, 100, 100, 7, false}, {0, 100, 100, 5, false}}, 0},
        {"equal z-order: the later widget", {0}, {{0, 100, 100, 5, false}, {0, 100, 100, 5, false}}, 1},
        {"equal priority: the later layer", {4, 4}, {{1, 100, 100, 9, false}, {0, 100, 100, 0, false}}, 0},
        {"a hidden widget is never hit", {0}, {{0, 100, 100, 1, false}, {0, 100, 100, 9, true}}, 0},
        {"a layer without a hit loses", {1, 2}, {{0, 300, 300, 0, false}, {1, 100, 100, 0, false}}, 1},
        {"nothing under the touch", {0}, {{0, 300, 300, 0, false}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCGameLayer::InitSence(m_scene);
        std::vector<CCGameLayer*> layers;
        for (int p : c.priorities) layers.push_back(CCGameLayer::create(p, m_scene));
        // The layers hold the address of each probe, so the probes live on the heap and do not
        // move when the vector grows.
        std::vector<std::unique_ptr<Probe>> probes;
        for (const auto& w : c.widgets) {
            probes.push_back(std::make_unique<Probe>(layers[w.layer], w.x, w.y, 40, 40, w.z));
            // A hidden widget has no flag of its own here; the offset moves its area away from the
            // touch, which is why even z 9 does not help it.
            if (w.hidden) probes.back()->SetLocalPosX(CCTransform::kHideOffset);
        }
        Touch(0, 105, 95);
        Touch(2, 105, 95);
        // The winner must get exactly one begin and one end, and the others nothing. A winner of
        // -1 equals no index, so then every log has to be empty.
        for (size_t i = 0; i < probes.size(); ++i)
            EXPECT_EQ(probes[i]->log, int(i) == c.winner ? "be" : "") << "widget " << i;
        if (c.winner >= 0) {
            EXPECT_EQ(probes[c.winner]->param, m_scene);
        }
        EXPECT_FALSE(CCGameLayer::IsTouchDown());
        // The probes sign off at their layers when destroyed, so they must go before the layers
        // are removed.
        probes.clear();
        for (auto* l : layers) m_scene->removeChild(l);
    }
}

// The picked widget gets the callback parameter of the layer that received the touch, which is the first game
// layer in the engine's delivery order, not necessarily the layer that holds the widget.
TEST_F(GameLayerTest, TouchBeganCarriesTheReceivingLayersParameter) {
    // Only the addresses matter: they tell which layer's parameter arrived.
    int first = 0, second = 0;
    CCGameLayer* receiving = CCGameLayer::create(10, &first);
    CCGameLayer* holding = CCGameLayer::create(1, &second);
    Probe widget(holding, 100, 100, 40, 40, 0);
    (void)receiving;
    Touch(0, 100, 100);
    Touch(2, 100, 100);
    EXPECT_EQ(widget.log, "be");
    EXPECT_EQ(widget.param, &first);
}

// All layers share a single touch, whichever finger it came from. While it lasts a new touch-down
// is refused, but the end is accepted without comparing the finger.
TEST_F(GameLayerTest, SecondFingerIsIgnoredAndLiftingEitherEndsTheTouch) {
    CCGameLayer* layer = CCGameLayer::create(0, nullptr);
    Probe a(layer, 100, 100, 40, 40, 0), b(layer, 300, 300, 40, 40, 0);
    Touch(0, 100, 100, 1);
    Touch(0, 300, 300, 2);  // second finger
    EXPECT_EQ(a.log, "b");
    EXPECT_EQ(b.log, "");
    Touch(2, 300, 300, 2);  // lifting the second finger ends the first finger's touch
    EXPECT_EQ(a.log, "be");
    EXPECT_FALSE(CCGameLayer::IsTouchDown());
    // The first finger is still on the screen, but its touch is over, so its move and lift reach
    // nobody.
    Touch(1, 150, 150, 1);
    Touch(2, 150, 150, 1);
    EXPECT_EQ(a.log, "be");
}

// The distance is taken from the touch-down point, not from the last move. Going from 103 back to
// 100.2 is a jump of 2.8, yet it is only 0.2 from the start and is not reported. The end is
// delivered whatever the distance.
TEST_F(GameLayerTest, MovesCountFromTheTouchDownPointByWholeUnits) {
    CCGameLayer* layer = CCGameLayer::create(0, nullptr);
    Probe a(layer, 100, 100, 40, 40, 0);
    Touch(0, 100, 100);
    Touch(1, 100.5f, 100.9f);  // under one unit in both axes
    EXPECT_EQ(a.log, "b");
    Touch(1, 103, 100);
    Touch(1, 100.2f, 100);  // back near the touch-down point
    EXPECT_EQ(a.log, "bm");
    Touch(2, 100, 100);
    EXPECT_EQ(a.log, "bme");
}

// Each game layer gets the move and passes it to the same touched widget, even a layer that holds
// no widget at all. With two layers one move arrives twice, so move handlers must tolerate
// repeats; begin and end arrive once.
TEST_F(GameLayerTest, MovesReachTheWidgetOncePerGameLayer) {
    CCGameLayer* one = CCGameLayer::create(0, nullptr);
    CCGameLayer::create(5, nullptr);
    Probe a(one, 100, 100, 40, 40, 0);
    Touch(0, 100, 100);
    Touch(1, 110, 100);
    EXPECT_EQ(a.log, "bmm");
    Touch(2, 110, 100);
    EXPECT_EQ(a.log, "bmme");
}

TEST_F(GameLayerTest, WidgetDeletedWhileTouchedGetsNothingMore) {
    CCGameLayer* layer = CCGameLayer::create(0, nullptr);
    auto* a = new Probe(layer, 100, 100, 40, 40, 0);
    Touch(0, 100, 100);
    EXPECT_EQ(CCGameLayer::GetTouchedTransform(), a);
    // The destructor calls DelTouchTransform, which must clear the shared touched pointer too, not
    // just the entry in the set.
    delete a;
    EXPECT_EQ(CCGameLayer::GetTouchedTransform(), nullptr);
    Touch(1, 120, 100);
    Touch(2, 120, 100);  // would be a use after free if the layer still held it
    // The end has no widget to go to but must still close the touch, or later touch-downs would be
    // refused.
    EXPECT_FALSE(CCGameLayer::IsTouchDown());
}

// A cancel has to reset both the touch-down state and the touched widget. If the state stayed set,
// the next touch-down would count as a second finger and the log would stop at "bc".
TEST_F(GameLayerTest, CancelledTouchDropsThePressAndKeepsTheNextTouchDown) {
    CCGameLayer* layer = CCGameLayer::create(0, nullptr);
    Probe a(layer, 100, 100, 40, 40, 0);
    Touch(0, 100, 100);
    Touch(3, 100, 100);
    EXPECT_EQ(a.log, "bc");
    EXPECT_FALSE(CCGameLayer::IsTouchDown());
    EXPECT_EQ(CCGameLayer::GetTouchedTransform(), nullptr);
    Touch(0, 100, 100);
    Touch(2, 100, 100);
    EXPECT_EQ(a.log, "bcbe");
}

// A frame node whose loop step is scripted.
struct Looper : CCAnimeEx {
    // The node is built without a create function, so the layer pointer is set by hand.
    explicit Looper(CCGameLayer* layer, int finishAfter) : m_finishAfter(finishAfter) { m_pLayer = layer; }
    // Returning true means finished and makes the layer drop the node from its loop set.
    bool LoopAnimeRun() override { return ++calls >= m_finishAfter; }
    int calls = 0;
    int m_finishAfter;
};

// The quick node returns false in frame 1 and true in frame 2, so it has 2 calls after 3 frames
// while the slow one has 3. Two paused frames add nothing, and the next frame after going on makes
// 4.
TEST_F(GameLayerTest, LoopSetRunsEveryFrameDropsFinishedMembersAndPauses) {
    CCGameLayer* layer = CCGameLayer::create(0, nullptr);
    Looper quick(layer, 2), slow(layer, 1000);
    layer->AddLoopSetTransform(&quick);
    layer->AddLoopSetTransform(&slow);
    layer->AddLoopSetTransform(&quick);  // once only
    EXPECT_EQ(layer->GetLoopSetSize(), 2u);
    testenv::StepFrames(3);
    EXPECT_EQ(quick.calls, 2);  // removed in the frame it finished, never called again
    EXPECT_FALSE(layer->IsInLoopSet(&quick));
    EXPECT_EQ(slow.calls, 3);
    layer->AnimesPause();
    testenv::StepFrames(2);
    EXPECT_EQ(slow.calls, 3);
    layer->AnimesGoOn();
    testenv::StepFrames(1);
    EXPECT_EQ(slow.calls, 4);
    // This node has not finished and lives on the stack, so it leaves the set before its lifetime
    // ends.
    layer->DelLoopSetTransform(&slow);
}

TEST_F(GameLayerTest, LoopStepMayDeleteAnotherMember) {
    struct Killer : CCAnimeEx {
        explicit Killer(CCGameLayer* layer) { m_pLayer = layer; }
        bool LoopAnimeRun() override {
            // Runs while the layer is walking its loop set. The walk must not touch the freed
            // member afterwards. In the second frame the pointer is null and the delete does
            // nothing.
            delete victim;
            victim = nullptr;
            return false;
        }
        CCAnimeEx* victim = nullptr;
    };
    struct Victim : CCAnimeEx {
        explicit Victim(CCGameLayer* layer) { m_pLayer = layer; }
        bool LoopAnimeRun() override { return false; }
    };
    CCGameLayer* layer = CCGameLayer::create(0, nullptr);
    Killer killer(layer);  // created first: it runs first
    auto* victim = new Victim(layer);
    killer.victim = victim;
    layer->AddLoopSetTransform(&killer);
    layer->AddLoopSetTransform(victim);
    testenv::StepFrames(2);
    // Nobody took the victim out by hand, so its destruction must have removed it from the set.
    EXPECT_EQ(layer->GetLoopSetSize(), 1u);
    layer->DelLoopSetTransform(&killer);
}

TEST_F(GameLayerTest, MovieNodesArePausedAndResumedExplicitly) {
    struct Movie : CCAnimeEx {
        explicit Movie(CCGameLayer* layer) {
            // The tag is what makes the layer treat this node as a movie and call its pause and
            // go-on functions.
            m_sTypeTag = kTagMovie;
            m_pLayer = layer;
        }
        bool LoopAnimeRun() override { return false; }
        void PauseAnime() override { log += "p"; }
        void GoOnAnime() override { log += "g"; }
        std::string log;
    };
    CCGameLayer* layer = CCGameLayer::create(0, nullptr);
    Movie m(layer);
    layer->AddLoopSetTransform(&m);
    layer->AnimesPause();
    layer->AnimesGoOn();
    layer->DelLoopSetTransform(&m);
    // Four calls give four letters: adding starts the movie, pausing stops it, going on starts it
    // again, and removing it from the set stops it once more.
    EXPECT_EQ(m.log, "gpgp");
}

}  // namespace
