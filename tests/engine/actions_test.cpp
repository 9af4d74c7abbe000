/*
 * Starts engine actions on nodes of a running scene, steps a counted number of frames and checks
 * what the actions have done by then. Frames of 1/60 s are the clock, and the frame in which an
 * action first steps already counts, so 0.5 s is over on frame 30. Most checks read position,
 * scale, opacity, a log of calls or the number of actions left on the node. The later tests also
 * change the action lists while they are being stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {
class ActionsTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::UseWindow(640, 1136);
        Director::getInstance().runWithScene(Scene::create());
        m_node = Node::create();
        Director::getInstance().getRunningScene()->addChild(m_node);
    }
    // The scene owns this node, so the fixture keeps a plain pointer and no test releases it. It
    // must hang in the running scene, because actions of a node off stage do not advance.
    Node* m_node = nullptr;
};
}  // namespace

// The calls take no time of their own, so they fall on frame 1, frame 30 (0.5 s) and frame 60 (1
// s). By frame 60 the move has covered its 10 units and the finished sequence has left the node.
TEST_F(ActionsTest, SequenceRunsItsStepsInOrderAtTheirTimes) {
    std::vector<std::string> calls;
    m_node->runAction(Sequence::createWith(
        CallFunc::create([&] { calls.push_back("start"); }), DelayTime::create(0.5f),
        CallFunc::create([&] { calls.push_back("half"); }), MoveBy::create(0.5f, Point(10, 0)),
        CallFunc::create([&] { calls.push_back("end"); })));
    testenv::StepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    testenv::StepFrames(29);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "half"}));
    testenv::StepFrames(29);
    EXPECT_EQ(calls.size(), 2u);
    testenv::StepFrames(1);
    EXPECT_EQ(calls.back(), "end");
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 10);
    EXPECT_EQ(m_node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, FinalStatesAreExact) {
    m_node->setOpacity(0);
    // The four members last 18, 12, 6 and 15 frames, and the spawn ends with the longest. The
    // shorter ones must hold their end values while the fade runs on, and 18 frames leave none to
    // spare.
    m_node->runAction(Spawn::createWith(FadeIn::create(0.3f), ScaleTo::create(0.2f, 1.3f),
                                        RotateBy::create(0.1f, 90), TintTo::create(0.25f, 10, 20, 30)));
    testenv::StepFrames(18);
    EXPECT_EQ(m_node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(m_node->getScaleX(), 1.3f);
    EXPECT_FLOAT_EQ(m_node->getRotation(), 90);
    EXPECT_EQ(m_node->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(m_node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatAndRepeatForeverCountLoops) {
    int calls = 0;
    // Three rounds of 0.25 s make 45 frames. The call stands behind the delay, so a round counts
    // at its end.
    m_node->runAction(Repeat::create(
        Sequence::createWith(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })), 3));
    testenv::StepFrames(45);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(m_node->numberOfRunningActions(), 0u);

    int forever = 0;
    m_node->runAction(RepeatForever::create(
        Sequence::createWith(DelayTime::create(0.5f), CallFunc::create([&] { ++forever; }))));
    testenv::StepFrames(150);
    EXPECT_EQ(forever, 5);
    EXPECT_EQ(m_node->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, EasingsKeepTheirEndPoints) {
    // The walk relies on the enum values from In to BounceInOut having no gaps; a kind placed
    // outside that span is not checked.
    for (int k = static_cast<int>(EaseKind::In); k <= static_cast<int>(EaseKind::BounceInOut); ++k) {
        const auto kind = static_cast<EaseKind>(k);
        EXPECT_NEAR(EaseValue(kind, 0, 0), 0, 0.002) << k;
        EXPECT_NEAR(EaseValue(kind, 1, 0), 1, 0.002) << k;
    }
    // The bare curves may miss their ends by 0.002, but the eased move may not: after 30 frames
    // the node stands at 50, even though an elastic curve swings past its goal on the way.
    m_node->runAction(Ease::create(MoveTo::create(0.5f, Point(0, 50)), EaseKind::ElasticOut, 0.3f));
    testenv::StepFrames(30);
    EXPECT_FLOAT_EQ(m_node->getPositionY(), 50);
}

TEST_F(ActionsTest, StopByTagAndPauseOffStage) {
    Action* a = MoveBy::create(1, Point(100, 0));
    a->setTag(7);
    m_node->runAction(a);
    testenv::StepFrames(6);
    m_node->stopActionByTag(7);
    const float x = m_node->getPositionX();
    testenv::StepFrames(6);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), x);

    Node* offStage = Node::create();
    // Without a parent the node would be freed once the autorelease pool is drained, so the test
    // holds its own reference until m_node has one too.
    offStage->retain();
    offStage->runAction(MoveBy::create(0.1f, Point(5, 5)));
    testenv::StepFrames(10);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0);  // actions of a node not on stage wait
    m_node->addChild(offStage);
    testenv::StepFrames(10);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 5);
    offStage->release();
}

TEST_F(ActionsTest, AnimateShowsFramesInTurn) {
    Texture2D* texture = TextureCache::getInstance().addImage("brenmologo.png");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(texture, Rect(i * 10.0f, 0, 10, 10)));
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    m_node->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create(frames, 0.1f)));
    testenv::StepFrames(13);  // 0.2166 s: the third frame
    EXPECT_EQ(sprite->displayFrame(), frames[2]);
    // 25 frames are 0.417 s, past the 0.4 s of four pictures. The sprite keeps the last picture
    // and does not go back to the first.
    testenv::StepFrames(12);
    EXPECT_EQ(sprite->displayFrame(), frames[3]);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

// What actions change while the manager steps them: one stops another node's actions and starts new ones
// there and on its own node, one removes its node (whose last reference goes) halfway through a sequence.
// What was started waits for the next frame, what was stopped or lost its node never steps again, and
// nothing freed is touched.
TEST_F(ActionsTest, ChangesDuringTheFrameTakeEffectInOrder) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    for (Node* n : {b, a, c}) m_node->addChild(n);
    testenv::StepFrames(1);  // the pool lets go: the parent holds the only reference
    std::vector<std::string> log;
    auto note = [&log](const char* text) { return CallFunc::create([&log, text] { log.push_back(text); }); };
    b->runAction(RepeatForever::create(Sequence::createWith(note("b-old"), DelayTime::create(1 / 60.0f))));
    a->runAction(Sequence::createWith(CallFunc::create([&] {
                                          log.push_back("a");
                                          b->stopAllActions();
                                          b->runAction(note("b-new"));
                                          a->runAction(note("a-next"));
                                      }),
                                      DelayTime::create(1)));
    // RemoveSelf drops the last reference to c, yet the sequence still reaches c-after in the same
    // frame. The separate action c-second, behind it in the list, never runs.
    c->runAction(Sequence::createWith(note("c-before"), RemoveSelf::create(), note("c-after")));
    c->runAction(note("c-second"));
    testenv::StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b-old", "a", "c-before", "c-after"}));
    log.clear();
    testenv::StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a-next", "b-new"}));
    EXPECT_EQ(m_node->getChildrenCount(), 2u);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);

    // Pausing keeps a node's actions where they are; stopping one by tag leaves its neighbours running.
    Action* move = a->runAction(MoveBy::create(1, Point(60, 0)));
    // Each frame moves a by 1 unit and turns it by 1.5 degrees. The first 6 frames give 6 units
    // and 9 degrees, the paused ones nothing, and the last 6 only move it, hence 12 units and
    // still 9 degrees.
    Action* tagged = a->runAction(RotateBy::create(1, 90));
    tagged->setTag(3);
    testenv::StepFrames(6);
    a->pauseSchedulerAndActions();
    testenv::StepFrames(6);
    EXPECT_FLOAT_EQ(a->getPositionX(), 6);
    a->resumeSchedulerAndActions();
    EXPECT_EQ(a->getActionByTag(3), tagged);
    a->stopActionByTag(3);
    EXPECT_EQ(a->getActionByTag(3), nullptr);
    testenv::StepFrames(6);
    EXPECT_FLOAT_EQ(a->getPositionX(), 12);
    EXPECT_FLOAT_EQ(a->getRotation(), 9);
    a->stopAction(move);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);  // the sequence's long delay
}

// Many targets whose actions end or are stopped at different times: after the manager has dropped the
// finished ones, every remaining node still finds and runs its own actions.
TEST_F(ActionsTest, TargetsKeepTheirActionsWhileOthersFinish) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 60; ++i) {
        Node* n = Node::create();
        m_node->addChild(n);
        // The moves last 1 to 5 frames by i % 5, and every third node also turns by 1 degree per
        // frame for a second. Node 9 moves for 5 frames and is still turning after 10.
        n->runAction(MoveBy::create((i % 5 + 1) / 60.0f, Point(1, 0)));
        if (i % 3 == 0) n->runAction(RotateBy::create(1, 60));
        nodes.push_back(n);
    }
    // Every fourth node is stopped before its first step and stays at 0. Node 12 has both a move
    // and a turn, loses both and counts no action.
    for (int i = 0; i < 60; i += 4) nodes[static_cast<size_t>(i)]->stopAllActions();
    testenv::StepFrames(10);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        Node* n = nodes[static_cast<size_t>(i)];
        const bool stopped = i % 4 == 0;
        EXPECT_FLOAT_EQ(n->getPositionX(), stopped ? 0 : 1);
        EXPECT_EQ(n->numberOfRunningActions(), !stopped && i % 3 == 0 ? 1u : 0u);
        n->runAction(MoveBy::create(1 / 60.0f, Point(0, 1)));
    }
    testenv::StepFrames(1);
    for (int i = 0; i < 60; ++i) {
        Node* n = nodes[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(n->getPositionY(), 1) << i;
        EXPECT_FLOAT_EQ(n->getRotation(), i % 4 != 0 && i % 3 == 0 ? 11 : 0) << i;
    }
}

// One target with more actions than fit beside it, and fewer again as they finish: every frame they step in
// order of arrival, also when one of them adds actions mid-walk and the list grows past that room (those
// start on the next frame).
TEST_F(ActionsTest, ALongActionListKeepsItsOrderAsItGrowsAndShrinks) {
    // Notes its id at every step, for a number of frames; the first step may run a hook.
    class Tick : public ActionInterval {
    public:
        // A duration of frames / 60 makes the tick step in just that many frames. The log is held
        // by reference and must outlive the tick. The tick gives itself to the autorelease pool,
        // so a new one can go straight to runAction.
        Tick(std::vector<int>& log, int id, int frames, std::function<void()> first = nullptr)
            : m_log(log), m_id(id), m_first(std::move(first)) {
            initWithDuration(frames / 60.0f);
            autorelease();
        }
        void update(float) override {
            m_log.push_back(m_id);
            // The hook is moved out before it is called, so the member is empty by then and later
            // steps only note the id.
            if (m_first) std::exchange(m_first, nullptr)();
        }

    private:
        std::vector<int>& m_log;
        int m_id;
        std::function<void()> m_first;
    };
    std::vector<int> log;
    for (int id = 1; id <= 3; ++id) m_node->runAction(new Tick(log, id, id + 1));
    // Ids 1 to 4 last 2, 3, 4 and 2 frames. On frame 1 tick 4 adds 5 and 6, which start on frame 2
    // behind the rest; 5 lasts that one frame and 6 until frame 4, so frame 5 is empty.
    m_node->runAction(new Tick(log, 4, 2, [&] {
        m_node->runAction(new Tick(log, 5, 1));
        m_node->runAction(new Tick(log, 6, 3));
    }));
    std::vector<std::vector<int>> frames;
    for (int f = 0; f < 5; ++f) {
        log.clear();
        testenv::StepFrames(1);
        frames.push_back(log);
    }
    EXPECT_EQ(frames,
              (std::vector<std::vector<int>>{{1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}, {2, 3, 6}, {3, 6}, {}}));
    EXPECT_EQ(m_node->numberOfRunningActions(), 0u);
}

// Interval actions part way through and at their ends, from a node set up for each case.
TEST_F(ActionsTest, IntervalActionsPartWayAndAtTheirEnds) {
    using Check = std::function<void(Node*)>;
    const auto at = [](float x, float y) {
        return [x, y](Node* n) {
            EXPECT_NEAR(n->getPositionX(), x, 0.05f);
            EXPECT_NEAR(n->getPositionY(), y, 0.05f);
        };
    };
    const auto scale = [](float sx, float sy) {
        return [sx, sy](Node* n) {
            EXPECT_NEAR(n->getScaleX(), sx, 0.01f);
            EXPECT_NEAR(n->getScaleY(), sy, 0.01f);
        };
    };
    const auto rotation = [](float r) { return [r](Node* n) { EXPECT_NEAR(n->getRotation(), r, 0.1f); }; };
    const auto opacity = [](int o) { return [o](Node* n) { EXPECT_NEAR(n->getOpacity(), o, 1); }; };
    const auto visible = [](bool v) { return [v](Node* n) { EXPECT_EQ(n->isVisible(), v); }; };
    // The action is given as a function, not as a ready object: actions come autoreleased, and the
    // frames stepped for earlier cases would free one that has not been run yet.
    struct Case {
        const char* name;
        std::function<void(Node*)> setUp;
        std::function<Action*()> action;
        // The counts add up from step to step: 30 and then 32 looks at frames 30 and 62, the
        // second being two frames past the end of a one-second action.
        std::vector<std::pair<int, Check>> steps;  // frames to run, then what holds
    };
    // A jump adds its arc to the straight way: from (10, 0) to (30, 40) in two jumps of 20, a
    // quarter of the time gives x 15 and y 10 + 20. Rotating from 0 to 270 goes backwards and ends
    // at -90, not 270; a start of 400 counts as 40, so half way to 10 is 25. Speed 2 fits the 60
    // frames of its inner move into 30.
    const Case cases[] = {
        {"jump by: the peak half way",
         [](Node*) {},
         [] { return JumpBy::create(1, Point(100, 0), 50, 1); },
         {{30, at(50, 50)}, {32, at(100, 0)}}},
        {"jump to, two jumps: the first peak at a quarter",
         [](Node* n) { n->setPosition(Point(10, 0)); },
         [] { return JumpTo::create(1, Point(30, 40), 20, 2); },
         {{15, at(15, 30)}, {47, at(30, 40)}}},
        {"scale by multiplies the start",
         [](Node* n) { n->setScale(1.5f); },
         [] { return ScaleBy::create(1, 2); },
         {{30, scale(2.25f, 2.25f)}, {32, scale(3, 3)}}},
        {"scale to each side",
         [](Node*) {},
         [] { return ScaleTo::create(1, 0.5f, 2); },
         {{30, scale(0.75f, 1.5f)}, {32, scale(0.5f, 2)}}},
        {"rotate to takes the short way",
         [](Node*) {},
         [] { return RotateTo::create(1, 270); },
         {{30, rotation(-45)}, {32, rotation(-90)}}},
        {"rotate to from beyond a turn",
         [](Node* n) { n->setRotation(400); },
         [] { return RotateTo::create(1, 10); },
         {{30, rotation(25)}, {32, rotation(10)}}},
        {"fade to",
         [](Node* n) { n->setOpacity(255); },
         [] { return FadeTo::create(1, 55); },
         {{30, opacity(155)}, {32, opacity(55)}}},
        {"blink hides and shows, then gives back the visibility",
         [](Node* n) { n->setVisible(true); },
         [] { return Blink::create(1, 2); },
         {{6, visible(false)}, {12, visible(true)}, {44, visible(true)}}},
        {"speed runs the inner action twice as fast",
         [](Node*) {},
         [] { return Speed::create(MoveBy::create(1, Point(60, 0)), 2); },
         {{15, at(30, 0)}, {17, at(60, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        Director::getInstance().getRunningScene()->addChild(node);
        c.setUp(node);
        node->runAction(c.action());
        for (const auto& step : c.steps) {
            testenv::StepFrames(step.first);
            step.second(node);
        }
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        node->removeFromParentAndCleanup(true);
    }
}
