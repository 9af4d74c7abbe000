/*
 * Drives the engine through its public singletons and checks timing, ordering and lifetime rules,
 * mostly by stepping frames or ticking the scheduler by hand and then counting what ran. Scene and
 * action tests put a scene in the Director first and let stepped frames carry time to the nodes,
 * while scheduler tests call update directly with a chosen step. Several tests change the engine
 * from inside a callback, such as swapping the scene or removing an observer, since that is where
 * lists are being walked. The Director, its scheduler and the shared view are reached through
 * global accessors, so tests clean up keys or settings they leave there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

class DirectorTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::UseWindow(640, 1136);
    }
};

// Counts destructor runs, so a test can tell when the last reference to a scene has gone. The
// count is static and outlives a test, so a test has to zero it before use.
struct CountedScene : Scene {
    static int destroyed;
    ~CountedScene() override { ++destroyed; }
    // A new object starts with one reference, and autorelease hands that one to the pool. The
    // caller owns nothing, and the scene lives on only if something else, such as the director,
    // retains it.
    static CountedScene* make() {
        auto* s = new CountedScene();
        s->init();
        s->autorelease();
        return s;
    }
};
int CountedScene::destroyed = 0;

}  // namespace

// At 60 frames a second, 0.5 s is 30 frames. The action must still be running after frame 29 and
// be gone after frame 30, with the node exactly on its target, so rounding in the summed frame
// times may not cost an extra frame.
TEST_F(DirectorTest, HalfSecondActionEndsExactlyAfterThirtyFrames) {
    Director::getInstance().runWithScene(Scene::create());
    Node* node = Node::create();
    Director::getInstance().getRunningScene()->addChild(node);
    node->runAction(MoveTo::create(0.5f, Point(100, 0)));
    testenv::StepFrames(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_LT(node->getPositionX(), 100.0f);
    testenv::StepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(DirectorTest, SceneReplacedDuringAFrameIsReleasedAfterIt) {
    CountedScene::destroyed = 0;
    Director& d = Director::getInstance();
    d.runWithScene(CountedScene::make());
    testenv::StepFrames(1);
    Scene* next = Scene::create();
    Node* trigger = Node::create();
    d.getRunningScene()->addChild(trigger);
    // The swap is asked for by a child of the scene being replaced, while that child's callback is
    // still running. The old scene therefore has to survive until the callback has returned, yet
    // be destroyed by the end of the same stepped frame.
    trigger->scheduleOnce(
        "swap", [&](float) { d.replaceScene(next); }, 0);
    testenv::StepFrames(1);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_EQ(CountedScene::destroyed, 1);
}

TEST_F(DirectorTest, ZOrderTiesKeepArrivalOrderAndReorderCountsAsArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    // Children sort by z first, so b with 0 leads; a and c share 1 and stay in the order they were
    // added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    // The z value does not change here, but the call still moves a behind c, its equal.
    parent->reorderChild(a, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
}

TEST_F(DirectorTest, SchedulerChangesDuringATickAreSafe) {
    Scheduler& s = *Director::getInstance().getScheduler();
    int a = 0, b = 0, c = 0;
    // Only the addresses of these ints matter: they serve as distinct target keys, and their
    // values are never read.
    int ka, kb, kc;
    // The first tick gives a=1, b=0, c=0 and the second a=1, c=1. The callback removes its own
    // entry while it runs, so the scheduler must keep the entry usable until the callback returns.
    s.scheduleUpdate(&ka, 0, false, [&](float) {
        ++a;
        s.unscheduleUpdate(&kb);                               // removed before it runs this tick
        s.scheduleUpdate(&kc, 0, false, [&](float) { ++c; });  // runs from the next tick
        s.unscheduleUpdate(&ka);                               // its own entry
    });
    s.scheduleUpdate(&kb, 0, false, [&](float) { ++b; });
    s.update(1.0f / 60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    s.update(1.0f / 60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
    // The remaining callback refers to locals of this test, so it must not stay in the scheduler
    // after they are gone.
    s.unscheduleUpdate(&kc);
}

TEST_F(DirectorTest, UpdatesRunByPriorityWithActionsFirst) {
    Scheduler& s = *Director::getInstance().getScheduler();
    std::vector<int> order;
    int k1, k2, k3;
    s.scheduleUpdate(&k1, 0, false, [&](float) { order.push_back(0); });
    // Registered second but expected first: this priority runs ahead of 0. The two entries at 0
    // keep their registration order, which gives -1, 0, 1.
    s.scheduleUpdate(&k2, Scheduler::kPriorityMovieClock, false, [&](float) { order.push_back(-1); });
    s.scheduleUpdate(&k3, 0, false, [&](float) { order.push_back(1); });
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1}));
    s.unscheduleAllForTarget(&k1);
    s.unscheduleAllForTarget(&k2);
    s.unscheduleAllForTarget(&k3);
}

TEST_F(DirectorTest, TimersHonourDelayIntervalRepeatAndTimeScale) {
    Scheduler& s = *Director::getInstance().getScheduler();
    int once = 0, every = 0;
    int k;
    s.scheduleOnce(
        &k, "once", [&](float) { ++once; }, 1.0f);
    // The last argument counts repeats after the first run, so 2 means runs at 0.5, 1.0 and 1.5 s,
    // after which the timer removes itself.
    s.schedule(
        &k, "every", [&](float) { ++every; }, 0.5f, 2);  // three runs in all
    // 59 steps come to about 0.983 s: past the first 0.5 s interval but short of 1 s. The next
    // step reaches 1 s and fires both timers.
    for (int i = 0; i < 59; ++i) s.update(1.0f / 60);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(every, 1);
    s.update(1.0f / 60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 2);
    for (int i = 0; i < 120; ++i) s.update(1.0f / 60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 3);
    EXPECT_FALSE(s.isScheduled(&k, "every"));

    // A step that does not divide the interval: each run keeps what passed beyond it, so 0.3 s steps run a
    // 0.5 s timer six times in 3 s (five when the remainder is lost).
    int uneven = 0;
    s.schedule(
        &k, "uneven", [&](float) { ++uneven; }, 0.5f, Scheduler::kRepeatForever);
    // The runs fall on steps 2, 4, 5, 7, 9 and 10. After step 2, for example, 0.6 s have passed
    // and 0.1 s carries over to the next interval.
    for (int i = 0; i < 10; ++i) s.update(0.3f);
    EXPECT_EQ(uneven, 6);
    s.unschedule(&k, "uneven");

    int scaled = 0;
    s.setTimeScale(5);
    s.scheduleOnce(
        &k, "scaled", [&](float) { ++scaled; }, 1.0f);
    // Twelve steps of 1/60 s make 0.2 s, which a scale of 5 turns into the 1 s delay.
    for (int i = 0; i < 12; ++i) s.update(1.0f / 60);
    EXPECT_EQ(scaled, 1);
    // The scheduler belongs to the shared director, so a scale left at 5 could speed up later
    // users.
    s.setTimeScale(1);
}

TEST_F(DirectorTest, PausedDirectorStopsUpdatesAndActions) {
    Director& d = Director::getInstance();
    d.runWithScene(Scene::create());
    Node* node = Node::create();
    d.getRunningScene()->addChild(node);
    node->runAction(MoveBy::create(1, Point(60, 0)));
    d.pause();
    testenv::StepFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    d.resume();
    testenv::StepFrames(30);
    // Half of the one-second move is done, so x is half of 60. Had the 30 paused frames been made
    // up on resume, x would be 60.
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
}

TEST_F(DirectorTest, FixedHeightPolicyFollowsTheAspectRatio) {
    struct Case {
        float frameW, frameH, designW, designH, winW;
    };
    // The window height stays at the design height and the width is frameW * designH / frameH: 720
    // * 1136 / 1280 = 639, and 1080 * 960 / 1440 = 720.
    const Case cases[] = {{640, 1136, 640, 1136, 640},
                          {720, 1280, 640, 1136, 639},
                          {1080, 1440, 640, 960, 720},
                          {768, 1136, 640, 1136, 768}};
    for (const auto& c : cases) {
        GLView* view = GLView::sharedOpenGLView();
        // All cases use the one shared view, so each starts by dropping the sizes of the case
        // before.
        view->reset();
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::FixedHeight);
        Director::getInstance().setOpenGLView(view);
        EXPECT_EQ(Director::getInstance().getWinSize(), Size(c.winW, c.designH))
            << c.frameW << "x" << c.frameH;
        EXPECT_EQ(Director::getInstance().getVisibleSize(), Size(c.winW, c.designH));
    }
}

TEST_F(DirectorTest, NodeRemovedByItsOwnActionIsSafe) {
    Director& d = Director::getInstance();
    d.runWithScene(Scene::create());
    Node* node = Node::create();
    d.getRunningScene()->addChild(node);
    node->runAction(Sequence::createWith(DelayTime::create(0.1f), RemoveSelf::create()));
    // The delay ends after about 6 frames. The rest run with the node already removed, so an
    // action list still holding it would be exercised too.
    testenv::StepFrames(10);
    EXPECT_EQ(d.getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(DirectorTest, NotificationObserversMayLeaveDuringAPost) {
    auto& center = NotificationCenter::getInstance();
    int first = 0, second = 0;
    int k1, k2;
    center.addObserver(&k1, "event", [&](Object*) {
        // The second observer is removed while the post that would reach it is under way, and it
        // must not be called any more. The later post has a name without observers and changes
        // neither count.
        ++first;
        center.removeObserver(&k2, "event");
    });
    center.addObserver(&k2, "event", [&](Object*) { ++second; });
    center.postNotification("event");
    center.postNotification("other");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// The count goes from 1 to 2 with retain; autorelease leaves it there and only notes a release for
// later. Draining performs that one release, leaving 1 for the final release to free the object.
TEST(AutoreleasePool, DrainReleasesOncePerAutorelease) {
    auto* obj = new Object();
    obj->retain();
    obj->autorelease();
    EXPECT_TRUE(AutoreleasePool::instance().contains(obj));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(obj->retainCount(), 1u);
    obj->release();
}

// Rotation turns a node clockwise; split X and Y rotations turn its two axes apart (a skew-like shear).
TEST_F(DirectorTest, RotationTurnsTheAxesClockwise) {
    const float kRad = 3.14159265358979323846f / 180;
    struct Case {
        float rx, ry;
    };
    // The cases cover equal angles (a plain rotation), two different angles (a shear), each axis
    // turned alone, and a negative angle.
    for (const Case& c : {Case{90, 90}, Case{30, 30}, Case{30, 60}, Case{0, 45}, Case{-20, 0}}) {
        SCOPED_TRACE(std::to_string(c.rx) + " " + std::to_string(c.ry));
        Node* node = Node::create();
        node->setPosition(10, 20);
        node->setScaleX(2);
        node->setScaleY(3);
        node->setRotationX(c.rx);
        node->setRotationY(c.ry);
        const AffineTransform t = node->nodeToParentTransform();
        // The angles are crossed: (a, b), the image of the X axis, follows rotationY, and (c, d),
        // the image of the Y axis, follows rotationX. The minus signs make positive angles
        // clockwise with Y pointing up. For 90/90 with scales 2 and 3 this gives a=0, b=-2, c=3,
        // d=0.
        EXPECT_FLOAT_EQ(t.a, std::cos(-c.ry * kRad) * 2);
        EXPECT_FLOAT_EQ(t.b, std::sin(-c.ry * kRad) * 2);
        EXPECT_FLOAT_EQ(t.c, -std::sin(-c.rx * kRad) * 3);
        EXPECT_FLOAT_EQ(t.d, std::cos(-c.rx * kRad) * 3);
        EXPECT_FLOAT_EQ(t.tx, 10);
        EXPECT_FLOAT_EQ(t.ty, 20);
    }
    Node* turned = Node::create();
    turned->setRotation(90);
    const Point p = turned->nodeToParentTransform().apply(Point(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);
}
