// Frame placement: z-order, tweening, the element cache and its resets, tag paths, and display elements.
#include <cmath>

#include "KorvathTest.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "korvath/QzMovieClipElementInfo.h"
#include "korvath/factory/QzMovieClipFactory.h"
#include "korvath/movieclip/QzMovieClip.h"
#include "korvath/movieclip/display/QzMovieClipElement.h"

using namespace korvath;
using namespace korvath_test;

namespace {

int Offset255(float channel) {
    return int(std::lround(channel * 255));
}

class PlacementTest : public KorvathTest {
protected:
    QzMovieClip* Clip(const std::string& name) {
        QzMovieClip* clip = QzMovieClipFactory::getMovieClipByName(name);
        if (clip) Stage()->addChild(clip);
        return clip;
    }
};

// Places a shape element from records without a symbol around it.
class TweenTest : public ::testing::Test {
protected:
    QzMovieClipElement* Shape(QzMovieClipElementInfo& info) {
        info.type = element_type::kShape;
        element = QzMovieClipElement::createElementByInfo(&info);
        return element;
    }
    void TearDown() override { engine::SafeRelease(element); }
    QzMovieClipElement* element = nullptr;
};

}  // namespace

TEST_F(PlacementTest, EveryElementOfAFrameFollowsOneZOrderRule) {
    QzMovieClip* clip = Clip("fx_glow");
    ASSERT_NE(clip, nullptr);
    // Layer 0 at rank -1, layer 1 at -2, layer 2 at -3; z = rank x 100 + depth, for new and reused elements.
    for (int frame : {0, 1, 2}) {
        SCOPED_TRACE(frame);
        clip->gotoAndStop(frame);
        EXPECT_EQ(clip->getChildByTagStr("top")->getZOrder(), -100);
        EXPECT_EQ(clip->getChildByTagStr("mid")->getZOrder(), -205);
        EXPECT_EQ(clip->getChildByTagStr("box")->getZOrder(), -300);
    }
    const auto& children = clip->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children.back(), clip->getChildByTagStr("top"));  // layer 0 is drawn above the others
}

TEST_F(PlacementTest, WithoutDepthEveryElementSitsAtItsLayerRank) {
    QzSimpleSprite::setIsUseDepth(false);
    QzMovieClip* clip = Clip("fx_glow");
    EXPECT_EQ(clip->getChildByTagStr("top")->getZOrder(), -1);
    EXPECT_EQ(clip->getChildByTagStr("mid")->getZOrder(), -2);
    EXPECT_EQ(clip->getChildByTagStr("box")->getZOrder(), -3);
}

TEST_F(PlacementTest, TweenAppliesOnlyBetweenSingleElementsOfOneLibrary) {
    const std::string a = Element(3, "a", "\"position\":\"{0,0}\"");
    const std::string a10 = Element(3, "a", "\"position\":\"{10,0}\"");
    const std::string b10 = Element(3, "b", "\"position\":\"{10,0}\"");
    ASSERT_TRUE(
        LoadJson(File(Symbol("tw", 4, 30, {Layer(4, {KeyFrame(0, {a}, 2), KeyFrame(2, {a10})})}) + "," +
                      Symbol("other", 4, 30, {Layer(4, {KeyFrame(0, {a}, 2), KeyFrame(2, {b10})})}) + "," +
                      Symbol("pair", 4, 30, {Layer(4, {KeyFrame(0, {a, a}, 2), KeyFrame(2, {a10, a10})})}))));
    QzMovieClip* tw = Clip("tw");
    tw->gotoAndStop(1);
    ASSERT_EQ(tw->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(tw->getChildren()[0]->getPositionX(), 5);
    QzMovieClip* other = Clip("other");
    other->gotoAndStop(1);
    EXPECT_FLOAT_EQ(other->getChildren()[0]->getPositionX(), 0);
    QzMovieClip* pair = Clip("pair");
    pair->gotoAndStop(1);
    ASSERT_EQ(pair->getChildrenCount(), 2u);  // two elements of one library: two separate nodes
    EXPECT_NE(pair->getChildren()[0], pair->getChildren()[1]);
    EXPECT_FLOAT_EQ(pair->getChildren()[0]->getPositionX(), 0);
}

TEST_F(PlacementTest, AnElementThatComesBackIsReset) {
    // A nested clip shown at frames 0-1, gone at 2, back at 3.
    const std::string nested =
        "{\"type\":5,\"libName\":\"ten\",\"instanceName\":\"n\",\"position\":\"{0,0}\"}";
    ASSERT_TRUE(LoadJson(File(
        Symbol("ten", 10, 30, {Layer(10, {KeyFrame(0, {Element(3, "dot")})})}) + "," +
        Symbol("host", 5, 30, {Layer(5, {KeyFrame(0, {nested}), KeyFrame(2, {}), KeyFrame(3, {nested})})}))));
    QzMovieClip* host = Clip("host");
    host->stop();
    auto* inner = static_cast<QzMovieClip*>(host->getChildByTagStr("n"));
    ASSERT_NE(inner, nullptr);
    inner->gotoAndStop(6);
    host->gotoAndStop(1);  // the frame after it was made: no reset
    EXPECT_EQ(inner->getCurrentFrameIndex(), 6);
    host->gotoAndStop(2);
    EXPECT_EQ(host->getChildByTagStr("n"), nullptr);
    host->gotoAndStop(3);
    EXPECT_EQ(host->getChildByTagStr("n"), inner);
    EXPECT_EQ(inner->getCurrentFrameIndex(), 0);
    EXPECT_TRUE(inner->isPlaying());
}

TEST_F(PlacementTest, LongTagPaths) {
    QzMovieClip* clip = Clip("fx_glow");
    engine::Node* lid = clip->getChildByLongTagStr("box.lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(clip->getChildByLongTagStr("box..lid"), lid);
    EXPECT_EQ(clip->getChildByLongTagStr(".box.lid."), lid);
    EXPECT_NE(clip->getChildSimpleSpriteByLongTagStr("box"), nullptr);
    EXPECT_EQ(clip->getChildMovieClipByLongTagStr("box"), nullptr);  // a static symbol, not a clip
    EXPECT_EQ(clip->getChildByLongTagStr("box.never_named"), nullptr);
    EXPECT_EQ(clip->getChildByLongTagStr("top.lid"), nullptr);
    testenv::LogCapture log;
    EXPECT_EQ(clip->getChildByLongTagStr(".."), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(PlacementTest, SampleClipBuildsItsDisplayNodes) {
    QzMovieClip* idle = Clip("hero_idle");
    ASSERT_NE(idle, nullptr);
    auto* arm = dynamic_cast<engine::Sprite*>(idle->getChildByTagStr("arm"));
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getAnchorPoint(), engine::Point(0, 0.5f));
    EXPECT_EQ(arm->getColor(), engine::Color3B(255, 0, 0));
    engine::Node* body = idle->getChildByTagStr("body");
    EXPECT_EQ(Offset255(body->getColorOffset().r), 51);
    EXPECT_EQ(Offset255(body->getColorOffset().g), 255);
    EXPECT_EQ(body->getBlendMode(), 1);
    auto* eye = dynamic_cast<QzSimpleSprite*>(idle->getChildByTagStr("eye"));
    ASSERT_NE(eye, nullptr);
    EXPECT_FLOAT_EQ(eye->getRotationX(), 10);
    EXPECT_FLOAT_EQ(eye->getRotationY(), 20);
    EXPECT_EQ(eye->getChildren()[0]->getOpacity(), 127);
    // Frame 4 of the arm's tween (0 to 5): rotation 170 to -170 the short way, 170 x 0.2 + 190 x 0.8.
    idle->gotoAndStop(4);
    EXPECT_NEAR(arm->getRotation(), 186, 1e-3);
    EXPECT_EQ(arm->getOpacity(), 50);  // (1 - 0.8) x 255 is just below 51 and truncates
    // Texts build no node; the shape an empty one.
    QzMovieClip* label = Clip("hero_label");
    ASSERT_EQ(label->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(label->getChildren()[0]->getRotation(), 30);
}

TEST_F(PlacementTest, ParticleElementsWithAndWithoutASystem) {
    QzMovieClip* attack = Clip("hero_attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getChildByTagStr("spark"), nullptr);
    attack->gotoAndStop(2);
    auto* spark = dynamic_cast<engine::ParticleSystem*>(attack->getChildByTagStr("spark"));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->totalParticles, 20u);
    EXPECT_TRUE(spark->isActive());
    testenv::StepFrames(6);
    EXPECT_GT(spark->getParticleCount(), 0u);
    attack->gotoAndStop(0);  // off stage: the system stops emitting
    EXPECT_FALSE(spark->isActive());
    attack->gotoAndStop(2);  // back: restarted
    EXPECT_TRUE(spark->isActive());
    EXPECT_EQ(spark->getParticleCount(), 0u);

    QzMovieClip* lost = Clip("fx_noparticle");
    ASSERT_NE(lost, nullptr);
    ASSERT_EQ(lost->getChildrenCount(), 1u);  // the element without a system is skipped
    EXPECT_NE(lost->getChildren()[0], nullptr);
}

TEST_F(PlacementTest, BrokenNestingBuildsNothingInsteadOfRecursing) {
    const std::string self = "{\"type\":5,\"libName\":\"loop\",\"position\":\"{0,0}\"}";
    const std::string missing =
        "{\"type\":5,\"libName\":\"not_a_symbol\",\"instanceName\":\"m\",\"position\":\"{0,0}\"}";
    ASSERT_TRUE(LoadJson(File(Symbol("loop", 2, 30, {Layer(2, {KeyFrame(0, {self})})}) + "," +
                              Symbol("holder", 2, 30, {Layer(2, {KeyFrame(0, {missing})})}))));
    testenv::LogCapture log;
    QzMovieClip* loop = Clip("loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(log.contains("PANIC PANIC"));
    QzMovieClip* holder = Clip("holder");
    ASSERT_NE(holder, nullptr);
    engine::Node* empty = holder->getChildByTagStr("m");
    ASSERT_NE(empty, nullptr);  // a nested symbol that cannot be built stays an empty node
    EXPECT_EQ(dynamic_cast<QzSimpleSprite*>(empty), nullptr);
}

TEST_F(TweenTest, Midpoints) {
    QzMovieClipElementInfo a, b;
    a.rotation = 170;
    b.rotation = -170;
    a.alpha = 1;
    b.alpha = 0;
    a.tint = engine::Color3B(255, 0, 0);
    b.colourOffset = engine::Color3B(100, 50, 0);
    QzMovieClipElement* e = Shape(a);
    ASSERT_NE(e, nullptr);
    e->updateByMotionInfo(&a, &b, 5, 10);
    EXPECT_FLOAT_EQ(e->getNode()->getRotation(), 180);  // through 180, not through 0
    EXPECT_EQ(e->getNode()->getColor(), engine::Color3B(255, 127, 127));
    EXPECT_EQ(Offset255(e->getNode()->getColorOffset().r), 50);
    EXPECT_EQ(Offset255(e->getNode()->getColorOffset().g), 25);
    e->updateByMotionInfo(&a, &b, 1, 4);
    EXPECT_EQ(e->getNode()->getOpacity(), 191);  // 0.75 x 255 = 191.25
}

TEST_F(TweenTest, RotationOrSkewFromOneRecord) {
    QzMovieClipElementInfo r;
    r.skewX = 10;
    r.skewY = 20;
    QzMovieClipElement* e = Shape(r);
    EXPECT_FLOAT_EQ(e->getNode()->getRotationX(), 10);
    EXPECT_FLOAT_EQ(e->getNode()->getRotationY(), 20);
    EXPECT_EQ(e->getNode()->getColor(), engine::Color3B(255, 255, 255));
    const engine::Color4F offset = e->getNode()->getColorOffset();
    EXPECT_EQ(Offset255(offset.r) + Offset255(offset.g) + Offset255(offset.b), 0);
    r.rotation = 30;
    e->updateByInfo();
    EXPECT_FLOAT_EQ(e->getNode()->getRotationX(), 30);
    EXPECT_FLOAT_EQ(e->getNode()->getRotationY(), 30);
}

TEST_F(TweenTest, PivotPlacesTheTransformationPoint) {
    QzMovieClipElementInfo a, b;
    a.pivot = engine::Point(10, 0);
    a.pivotPosition = engine::Point(100, 100);
    b.pivotPosition = engine::Point(200, 100);
    a.scaleX = b.scaleX = 2;
    QzMovieClipElement* e = Shape(a);
    e->updateByMotionInfo(&a, &b, 1, 2);
    // q = (150, 100); x = q.x - sx px cos(0) = 130; y = q.y + sx px sin(0) - sy py cos(0) = 100.
    EXPECT_FLOAT_EQ(e->getNode()->getPositionX(), 130);
    EXPECT_FLOAT_EQ(e->getNode()->getPositionY(), 100);
}

TEST_F(TweenTest, OutOfRangeAlphaGivesANeutralOpacity) {
    QzMovieClipElementInfo r;
    r.alpha = 1e30f;
    QzMovieClipElement* e = Shape(r);
    EXPECT_EQ(e->getNode()->getOpacity(), 0);
}

// Elements that tie in z keep the order of their placement on each frame, above the clip's other children
// of that z, whether the frame re-places them or finds them where the last one left them.
TEST_F(PlacementTest, TiesFollowThePlacementOrderOfEveryFrame) {
    const std::string a = Element(3, "sa", "\"instanceName\":\"a\"");
    const std::string b = Element(3, "sb", "\"instanceName\":\"b\"");
    ASSERT_TRUE(
        LoadJson(File(Symbol("pair", 2, 30, {Layer(2, {KeyFrame(0, {a, b}), KeyFrame(1, {b, a})})}))));
    QzMovieClip* clip = Clip("pair");
    ASSERT_NE(clip, nullptr);
    clip->gotoAndStop(0);
    engine::Node* na = clip->getChildByTagStr("a");
    engine::Node* nb = clip->getChildByTagStr("b");
    ASSERT_TRUE(na && nb);
    using Order = std::vector<engine::Node*>;
    EXPECT_EQ(clip->getChildren(), (Order{na, nb}));

    engine::Node* first = engine::Node::create();
    clip->addChild(first, -100);  // a child of the game's, at the elements' z
    EXPECT_EQ(clip->getChildren(), (Order{na, nb, first}));
    clip->gotoAndStop(1);
    EXPECT_EQ(clip->getChildren(), (Order{first, nb, na}));
    clip->gotoAndStop(0);
    EXPECT_EQ(clip->getChildren(), (Order{first, na, nb}));
    clip->resetToFrame(0);  // the same frame again: nothing moves
    EXPECT_EQ(clip->getChildren(), (Order{first, na, nb}));

    engine::Node* second = engine::Node::create();
    clip->addChild(second, -100);
    clip->resetToFrame(0);  // the elements go above the newcomer, as placing them always did
    EXPECT_EQ(clip->getChildren(), (Order{first, second, na, nb}));
    clip->reorderChild(na, -100);  // someone else re-orders an element
    EXPECT_EQ(clip->getChildren(), (Order{first, second, nb, na}));
    clip->resetToFrame(0);
    EXPECT_EQ(clip->getChildren(), (Order{first, second, na, nb}));
    na->setZOrder(5);  // or moves it to another z
    clip->resetToFrame(0);
    EXPECT_EQ(na->getZOrder(), -100);
    EXPECT_EQ(clip->getChildren(), (Order{first, second, na, nb}));
}

// A frame's elements find their cached nodes by library name, whatever order the records come in and
// however many a node caches; of two elements of one name, the first made is the one taken first.
TEST_F(PlacementTest, CachedElementsAreReusedByNameInAnyOrder) {
    auto named = [](const std::string& lib, const std::string& instance) {
        return Element(3, lib, "\"instanceName\":\"" + instance + "\"");
    };
    std::vector<std::string> names, first, second;
    for (int k = 0; k < 10; ++k) names.push_back(Element(3, "e" + std::to_string(k)));
    for (int k = 9; k >= 0; --k) first.push_back(named("e" + std::to_string(k), "i" + std::to_string(k)));
    first.push_back(named("a", "a1"));
    first.push_back(named("a", "a2"));
    for (int k = 0; k < 10; ++k) second.push_back(named("e" + std::to_string(k), "j" + std::to_string(k)));
    second.push_back(named("a", "b1"));
    // The names are first met in another symbol, so the cache fills against their order.
    ASSERT_TRUE(LoadJson(File(Symbol("names", 1, 30, {Layer(1, {KeyFrame(0, names)})}) + "," +
                              Symbol("many", 2, 30, {Layer(2, {KeyFrame(0, first), KeyFrame(1, second)})}))));
    QzMovieClip* clip = Clip("many");
    ASSERT_NE(clip, nullptr);
    clip->stop();
    std::vector<engine::Node*> made;
    for (int k = 0; k < 10; ++k) made.push_back(clip->getChildByTagStr("i" + std::to_string(k)));
    engine::Node* a1 = clip->getChildByTagStr("a1");
    engine::Node* a2 = clip->getChildByTagStr("a2");
    ASSERT_EQ(clip->getChildrenCount(), 12u);
    ASSERT_NE(a1, a2);

    clip->gotoAndStop(1);
    EXPECT_EQ(clip->getChildrenCount(), 11u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(clip->getChildByTagStr("j" + std::to_string(k)), made[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(clip->getChildByTagStr("b1"), a1);
    EXPECT_EQ(a2->getParent(), nullptr);

    clip->gotoAndStop(0);
    EXPECT_EQ(clip->getChildrenCount(), 12u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(clip->getChildByTagStr("i" + std::to_string(k)), made[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(clip->getChildByTagStr("a1"), a1);
    EXPECT_EQ(clip->getChildByTagStr("a2"), a2);
}
