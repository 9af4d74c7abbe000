// The resource factory: frames through the frame index, animations from frame ranges, side bars, atlas
// release.
#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoFileUtil.h"
#include "ui/CCSpriteManager.h"
#include "ui/ResFactory.h"

namespace {

// Fixture without state of its own. The factory is a single shared instance, so each test adds the
// atlases it needs.
class ResFactoryTest : public uitest::UiTest {
protected:
    ResFactory* f() { return ResFactory::Instance(); }
};

TEST_F(ResFactoryTest, FrameByNameWithOrWithoutItsEnding) {
    AddAtlas("Pics", {{"B.png", 10, 10}});
    // The first argument does not decide where the frame is looked up: the frame index finds the
    // atlas from the frame name alone.
    engine::SpriteFrame* a = f()->GetSpriteFrame("ignored", "B.png");
    ASSERT_NE(a, nullptr);
    // The same pointer, so the name without its ending leads to the same cached frame and not to a
    // copy.
    EXPECT_EQ(f()->GetSpriteFrame("", "B"), a);
    EXPECT_EQ(f()->GetSpriteFrame("Pics", "C.png"), nullptr);  // not in the index
}

TEST_F(ResFactoryTest, AnimationFramesFromARangeOrUntilTheFirstGap) {
    AddAtlas("Run1", {{"P1.png", 4, 4}, {"P2.png", 4, 4}});
    // The frames are split over two atlases, so an animation has to collect them across the border
    // between P2 and P3.
    AddAtlas("Run2", {{"P3.png", 4, 4}, {"P4.png", 4, 4}});
    const struct {
        int first, last;
        size_t frames;
    } cases[] = {{0, 0, 4}, {2, 6, 3}, {4, 4, 1}, {5, 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        engine::Animation* anim = f()->CreateAnim("", "P", c.first, c.last, 2, 0.1f);
        // Even a range without a single frame gives an animation object, only an empty one.
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->getFrames().size(), c.frames);
        EXPECT_EQ(anim->getLoops(), 2u);
        EXPECT_FLOAT_EQ(anim->getDelayPerUnit(), 0.1f);
    }
    engine::Animation* range = f()->CreateAnim("", "P", 2, 6, 1, 0.1f);
    EXPECT_EQ(range->getFrames()[0], f()->GetSpriteFrame("", "P2.png"));
    EXPECT_EQ(range->getFrames()[2], f()->GetSpriteFrame("", "P4.png"));
}

TEST_F(ResFactoryTest, SideBarsCoverOnlyTheMarginsOfAWideWindow) {
    AddAtlas("Frame", {{"FrameIpadLeft.png", 50, 640}});
    const struct {
        float width;
        bool bars;
    } cases[] = {{852, true}, {640, false}, {600, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        testenv::UseWindow(c.width, 1136);
        engine::Scene* scene = engine::Scene::create();
        f()->AddMask(scene);
        ASSERT_EQ(scene->getChildrenCount(), c.bars ? 1u : 0u);
        // Without bars the scene has no child, and the access below would read past the end.
        if (!c.bars) continue;
        engine::Node* layer = scene->getChildren()[0];
        EXPECT_EQ(layer->getZOrder(), 11000);
        ASSERT_EQ(layer->getChildrenCount(), 2u);
        auto* left = static_cast<engine::Sprite*>(layer->getChildren()[0]);
        auto* right = static_cast<engine::Sprite*>(layer->getChildren()[1]);
        // The picture is 50 wide and is stretched to the margin of 106.
        EXPECT_FLOAT_EQ(left->getContentSize().width * left->getScaleX(), 106);
        EXPECT_FLOAT_EQ(left->getScaleY(), 1136.0f / 640);
        EXPECT_EQ(left->getPosition(), engine::Point(106, 568));
        // 106 + 640 = 746, the right edge of the free middle. The same picture serves both sides,
        // mirrored for this one.
        EXPECT_EQ(right->getPosition(), engine::Point(746, 568));
        EXPECT_TRUE(right->isFlipX());
    }
}

TEST_F(ResFactoryTest, ReleasingAnAtlasKeepsATextureStillShown) {
    AddAtlas("Big", {{"big1.png", 16, 16}, {"big2.png", 16, 16}});
    engine::Sprite* shown = engine::Sprite::createWithSpriteFrame(f()->GetSpriteFrame("", "big1.png"));
    // Keeps the sprite, and through it the texture, alive without a parent until the release
    // below.
    shown->retain();
    engine::Texture2D* texture = shown->getTexture();
    ASSERT_NE(texture, nullptr);
    // Two pictures 16 wide side by side make an atlas 32 wide.
    EXPECT_EQ(texture->getPixelsWide(), 32);
    // One frame name releases its whole atlas: big2.png disappears too, and the texture leaves the
    // cache.
    f()->Del("big1.png");
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().spriteFrameByName("big2.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance().textureForKey("Big.png"), nullptr);
    EXPECT_EQ(shown->getTexture()->getPixelsWide(), 32);  // alive through the sprite's reference
    shown->release();
    f()->Del("unknown.png");  // not in the index: nothing happens
    // Loading again gives fresh frames.
    EXPECT_NE(f()->GetSpriteFrame("", "big2.png"), nullptr);
}

TEST_F(ResFactoryTest, FrameNamesOfAnAnimationRow) {
    // Numbering starts at 1. The extra parentheses keep the macro from splitting the list at its
    // commas.
    EXPECT_EQ(CCSpriteManager::MakeFrameNames("B", 3),
              (std::vector<std::string>{"B1.png", "B2.png", "B3.png"}));
    EXPECT_TRUE(CCSpriteManager::MakeFrameNames("B", 0).empty());
}

TEST_F(ResFactoryTest, RepeatedFadeHasItsPauseOnlyWhenPositive) {
    auto* node = engine::Node::create();
    m_scene->addChild(node);
    // Starts invisible, so that the first fade-in can be seen.
    node->setOpacity(0);
    node->runAction(CCSpriteManager::CreateRepeatFade(1, 0));
    testenv::StepFrames(60);  // a fade-in of 1 s
    EXPECT_EQ(node->getOpacity(), 255);
    testenv::StepFrames(30);  // half way out: no pause in between
    // Half of 255, with room for frame rounding. A pause after the fade-in would leave the value
    // higher.
    EXPECT_NEAR(node->getOpacity(), 127, 3);
}

TEST_F(ResFactoryTest, ExitButtonEndsTheProcessOnce) {
    // Static, because a lambda without captures can use it. It is set to 0 again below in case the
    // test runs more than once in a process.
    static int exits = 0;
    exits = 0;
    // The replacement returns, so the test runs on after an exit and can count the calls.
    exit_seam::SetExit([](int code) {
        EXPECT_EQ(code, 0);
        ++exits;
    });
    f()->AlertExitGame();
    f()->exitGame(nullptr);
    f()->exitGame(nullptr);
    // After the alert only the first exitGame ends the process; the second is ignored. Exit has no
    // such guard and adds another call.
    EXPECT_EQ(exits, 1);
    f()->Exit(nullptr);
    EXPECT_EQ(exits, 2);
}

}  // namespace
