/*
 * Exercises resource loading through the engine's shared caches and file lookup, then touch
 * dispatch on its own. An atlas goes from a property list through the frame cache to a sprite,
 * which keeps its texture alive after the caches let go. Lookups that fail are checked as well: a
 * picture turns into a placeholder, while frames, property lists and files report null or false.
 * The touch test needs no engine fixture, as it drives a local dispatcher with recording
 * delegates.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {
// Frames and textures sit in singletons, so both caches are emptied before the base teardown to
// keep one test's pictures out of the next.
class ResourcesTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        EngineTest::TearDown();
    }
};

// The two frames use different key names for the same facts: frame, offset and sourceSize for one,
// textureRect, spriteOffset and spriteSourceSize for the other. The reader must accept both under
// one format number.
const char kAtlas[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{32,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{40,20}</string></dict>
    <key>b.png</key><dict><key>textureRect</key><string>{{32,0},{8,8}}</string><key>textureRotated</key><true/>
      <key>spriteOffset</key><string>{1,-1}</string><key>spriteSourceSize</key><string>{8,8}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>brenmologo.png</string></dict>
</dict></plist>)";
}  // namespace

TEST_F(ResourcesTest, TextureSizeComesFromThePngAndMissingPicturesArePlaceholders) {
    testenv::LogCapture log;
    Texture2D* logo = TextureCache::getInstance().addImage("brenmologo.png");
    EXPECT_FALSE(logo->isPlaceholder());
    EXPECT_EQ(logo->getContentSize(), Size(320, 160));
    // Asking again for the same name must return the same object, not a second copy of the
    // picture.
    EXPECT_EQ(TextureCache::getInstance().addImage("brenmologo.png"), logo);

    // A sprite is still created for a missing picture, so callers get a usable object and the log
    // tells which file was absent.
    Sprite* missing = Sprite::create("no-such-picture.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    EXPECT_TRUE(log.contains("no-such-picture.png"));
}

TEST_F(ResourcesTest, AtlasFramesLoadOnceAndTexturesInUseSurviveCleanup) {
    ASSERT_TRUE(testenv::WriteFile(m_writable.path() + "atlas.plist", kAtlas));
    // The atlas lies in the writable directory, so that directory has to be searched before the
    // bare file name can be found.
    FileUtils::getInstance().addSearchPath(m_writable.path());
    auto& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("atlas.plist"));
    SpriteFrame* a = frames.spriteFrameByName("a.png");
    SpriteFrame* b = frames.spriteFrameByName("b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getRect(), Rect(0, 0, 32, 16));
    EXPECT_EQ(a->getOriginalSize(), Size(40, 20));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Point(1, -1));
    EXPECT_EQ(frames.spriteFrameByName("c.png"), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    // The sprite has no parent to hold it, so the test keeps its own reference until the release
    // below.
    sprite->retain();
    // The cached frames go first; the texture clean-up that follows then shows whether the
    // sprite's own hold is enough.
    frames.removeSpriteFramesFromFile("atlas.plist");
    TextureCache::getInstance().removeUnusedTextures();
    // The sprite still holds its frame and texture.
    EXPECT_EQ(sprite->getTexture()->getContentSize(), Size(320, 160));
    // The content size is the untrimmed 40 x 20 from the atlas, not the 32 x 16 area stored in the
    // texture.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    sprite->release();

    EXPECT_FALSE(frames.addSpriteFramesWithFile("missing.plist"));
}

TEST_F(ResourcesTest, PlistReaderHandlesEveryKindAndRejectsGarbage) {
    PlistValue v;
    ASSERT_TRUE(
        ParsePlist("<plist><dict><key>s</key><string>x</string><key>i</key><integer>-3</integer>"
                   "<key>r</key><real>1.5</real><key>t</key><true/><key>a</key><array><integer>1</integer>"
                   "<integer>2</integer></array></dict></plist>",
                   v));
    EXPECT_EQ(v["s"].asString(), "x");
    EXPECT_EQ(v["i"].asInt(), -3);
    EXPECT_DOUBLE_EQ(v["r"].asDouble(), 1.5);
    EXPECT_TRUE(v["t"].asBool());
    EXPECT_EQ(v["a"].asArray().size(), 2u);
    // A missing key yields a null value that can be indexed again, so nested lookups need no check
    // at each level.
    EXPECT_TRUE(v["missing"]["deeper"].isNull());
    EXPECT_FALSE(ParsePlist("not xml <", v));
    EXPECT_FALSE(ParsePlist("", v));
}

TEST_F(ResourcesTest, SearchPathsAreTriedInOrderThenTheRoot) {
    testenv::TempDir root;
    ASSERT_EQ(system(("mkdir -p " + root.path() + "one " + root.path() + "two").c_str()), 0);
    testenv::WriteFile(root.path() + "two/f.txt", "two");
    testenv::WriteFile(root.path() + "one/f.txt", "one");
    testenv::WriteFile(root.path() + "g.txt", "root");
    auto& files = FileUtils::getInstance();
    files.setResourceRoots({root.path()});
    // f.txt exists in both directories, and "two/" wins only because it is listed first. g.txt
    // lies in neither, so it is found in the root after both have failed.
    files.setSearchPaths({"two/", "one/"});
    std::string text;
    ASSERT_TRUE(files.getFileData("f.txt", text));
    EXPECT_EQ(text, "two");
    ASSERT_TRUE(files.getFileData("g.txt", text));
    EXPECT_EQ(text, "root");
    EXPECT_FALSE(files.getFileData("h.txt", text));
    // An unknown file gives its own name back, so a non-empty result does not prove that the file
    // exists.
    EXPECT_EQ(files.fullPathForFilename("h.txt"), "h.txt");
}

namespace {
// Writes each callback into a shared log as name:event, so one list shows the order across
// delegates. `log` has to be set before the first dispatch, and `dispatcher` whenever
// `removeOnBegan` is.
struct Recorder : TouchDelegate {
    std::vector<std::string>* log;
    std::string name;
    bool claim;
    TouchDispatcher* dispatcher = nullptr;
    TouchDelegate* removeOnBegan = nullptr;
    bool onTouchBegan(Touch*) override {
        log->push_back(name + ":began");
        // The removal happens while the dispatcher is still handing out this very touch, so it has
        // to cope with its list changing under it.
        if (removeOnBegan) dispatcher->removeDelegate(removeOnBegan);
        return claim;
    }
    void onTouchEnded(Touch*) override { log->push_back(name + ":ended"); }
    void onTouchesBegan(const TouchSet&) override { log->push_back(name + ":std-began"); }
    void onTouchesEnded(const TouchSet&) override { log->push_back(name + ":std-ended"); }
};
}  // namespace

TEST(TouchDispatch, TargetedByPrioritySwallowingAndSafeRemoval) {
    std::vector<std::string> log;
    TouchDispatcher d;
    Recorder low{}, high{}, removed{}, standard{};
    low.log = high.log = removed.log = standard.log = &log;
    low.name = "p3", high.name = "p12", removed.name = "gone", standard.name = "std";
    low.claim = false;
    high.claim = true;
    low.dispatcher = &d;
    low.removeOnBegan = &removed;
    // Added out of order, so the result shows that priority counts and not registration: 3 comes
    // first, then 12. The delegate at 20 is removed by the one at 3 before its turn.
    d.addTargetedDelegate(&high, 12, true);
    d.addTargetedDelegate(&low, 3, true);
    d.addTargetedDelegate(&removed, 20, true);
    d.addStandardDelegate(&standard, 0);
    Touch t(0, Point(1, 1));
    d.dispatch(TouchDispatcher::Phase::Began, {&t});
    d.dispatch(TouchDispatcher::Phase::Ended, {&t});
    // The delegate at 3 declines, so the touch goes on to 12, which claims and swallows it. The
    // end is then sent to the claimer alone, and the standard delegate sees neither phase.
    EXPECT_EQ(log, (std::vector<std::string>{"p3:began", "p12:began", "p12:ended"}));

    log.clear();
    // With no targeted delegate claiming the touch, nothing is swallowed and it reaches the
    // standard delegate.
    high.claim = false;
    Touch u(1, Point(2, 2));
    d.dispatch(TouchDispatcher::Phase::Began, {&u});
    EXPECT_EQ(log, (std::vector<std::string>{"p3:began", "p12:began", "std:std-began"}));
}
