// Atlas property lists in the four layouts texture packers write: rects, rotation, trimming offsets, original
// sizes and aliases, frames with wrongly typed values, and texture names that leave the resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// Atlases are written into the test's own folder, which SetUp puts on the search path, so they
// load by their bare names. The frame and texture caches are shared instances, and TearDown
// empties both so that one test's frames are not found by the next.
class AtlasTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance().addSearchPath(m_writable.path());
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        EngineTest::TearDown();
    }
    // Writes an atlas of the sample picture with these frames and this format.
    void WriteAtlas(const std::string& name, const std::string& frames, int format,
                    const std::string& texture = "brenmologo.png") {
        // The texts go into the XML as they are, so frames must already be finished key and dict
        // pairs. A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(
            testenv::WriteFile(m_writable.path() + name,
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
                               "version=\"1.0\"><dict><key>frames</key><dict>" +
                                   frames + "</dict><key>metadata</key><dict><key>format</key><integer>" +
                                   std::to_string(format) + "</integer><key>textureFileName</key><string>" +
                                   texture + "</string></dict></dict></plist>"));
    }
};

// What the cache should hold for one name. The rect has the upright size for a rotated frame too,
// with the turn told by the flag alone; original is the size before trimming.
struct FrameCase {
    const char* name;
    Rect rect;
    bool rotated;
    Point offset;
    Size original;
};

// The frames text is the inside of the frames dict. The expected list must name every entry the
// load registers, aliases included, because its size is compared with the cache's count.
struct AtlasCase {
    const char* layout;
    int format;
    std::string frames;
    std::vector<FrameCase> expected;
};

// A plist dict is a row of keys, each followed by its value, so the results of these helpers can
// be joined with + and nested by Frame. Using the wrong helper, such as Str for a flag, gives the
// wrongly typed values of a later test.
std::string Key(const std::string& k) {
    return "<key>" + k + "</key>";
}
std::string Str(const std::string& k, const std::string& v) {
    return Key(k) + "<string>" + v + "</string>";
}
std::string Int(const std::string& k, int v) {
    return Key(k) + "<integer>" + std::to_string(v) + "</integer>";
}
std::string Flag(const std::string& k, bool v) {
    return Key(k) + (v ? "<true/>" : "<false/>");
}
std::string Frame(const std::string& name, const std::string& members) {
    return Key(name) + "<dict>" + members + "</dict>";
}

}  // namespace

TEST_F(AtlasTest, EveryLayoutGivesUprightRectsOffsetsAndOriginalSizes) {
    // Format 0 has an integer for each number, 1 and 2 use texts in braces, with or without
    // blanks, and 3 has its own key names and aliases. A frame without offset and original size
    // gets a zero offset and its rect's size: upright, 5 by 7, has an original size of 5 by 7.
    // Format 3 describes two frames but fills four entries, as hero has two aliases.
    const AtlasCase cases[] = {
        {"format 0",
         0,
         Frame("plain", Int("x", 1) + Int("y", 2) + Int("width", 30) + Int("height", 40)) +
             Frame("trimmed", Int("x", 50) + Int("y", 0) + Int("width", 10) + Int("height", 12) +
                                  Int("offsetX", 2) + Int("offsetY", -3) + Int("originalWidth", 16) +
                                  Int("originalHeight", 20)),
         {{"plain", Rect(1, 2, 30, 40), false, Point(), Size(30, 40)},
          {"trimmed", Rect(50, 0, 10, 12), false, Point(2, -3), Size(16, 20)}}},
        {"format 1",
         1,
         Frame("trimmed",
               Str("frame", "{{4,5},{10,12}}") + Str("offset", "{1,-1}") + Str("sourceSize", "{14,16}")),
         {{"trimmed", Rect(4, 5, 10, 12), false, Point(1, -1), Size(14, 16)}}},
        {"format 2",
         2,
         Frame("rotated", Str("frame", "{{40,2},{20,30}}") + Flag("rotated", true) + Str("offset", "{0,0}") +
                              Str("sourceColorRect", "{{0,0},{20,30}}") + Str("sourceSize", "{20,30}")) +
             Frame("rotated trimmed", Str("frame", "{ {70, 2}, {8, 6} }") + Flag("rotated", true) +
                                          Str("offset", "{-1, 2}") + Str("sourceSize", "{12, 12}")) +
             Frame("upright", Str("frame", "{{0,100},{5,7}}") + Flag("rotated", false)),
         {{"rotated", Rect(40, 2, 20, 30), true, Point(), Size(20, 30)},
          {"rotated trimmed", Rect(70, 2, 8, 6), true, Point(-1, 2), Size(12, 12)},
          {"upright", Rect(0, 100, 5, 7), false, Point(), Size(5, 7)}}},
        {"format 3",
         3,
         Frame("hero", Key("aliases") + "<array><string>hero_alias</string><string>hero2</string></array>" +
                           Str("spriteOffset", "{3,0}") + Str("spriteSize", "{20,30}") +
                           Str("spriteSourceSize", "{26,30}") + Str("textureRect", "{{40,2},{20,30}}") +
                           Flag("textureRotated", true)) +
             Frame("plain3", Key("aliases") + "<array/>" + Str("spriteOffset", "{0,0}") +
                                 Str("spriteSize", "{9,9}") + Str("spriteSourceSize", "{9,9}") +
                                 Str("textureRect", "{{1,1},{9,9}}") + Flag("textureRotated", false)),
         {{"hero", Rect(40, 2, 20, 30), true, Point(3, 0), Size(26, 30)},
          {"hero_alias", Rect(40, 2, 20, 30), true, Point(3, 0), Size(26, 30)},
          {"hero2", Rect(40, 2, 20, 30), true, Point(3, 0), Size(26, 30)},
          {"plain3", Rect(1, 1, 9, 9), false, Point(), Size(9, 9)}}},
    };
    auto& cache = SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // Formats 0 and 1 both have a frame called trimmed, with different rects, and the count
        // must match exactly, so the entries of the case before have to go first.
        cache.removeSpriteFrames();
        const std::string file = "atlas" + std::to_string(c.format) + ".plist";
        WriteAtlas(file, c.frames, c.format);
        ASSERT_TRUE(cache.addSpriteFramesWithFile(file));
        EXPECT_EQ(cache.count(), c.expected.size());
        for (const auto& f : c.expected) {
            SCOPED_TRACE(f.name);
            SpriteFrame* frame = cache.spriteFrameByName(f.name);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->getRect(), f.rect);
            EXPECT_EQ(frame->isRotated(), f.rotated);
            EXPECT_EQ(frame->getOffset(), f.offset);
            EXPECT_EQ(frame->getOriginalSize(), f.original);
            EXPECT_EQ(frame->getTexture()->getContentSize(), Size(320, 160));
        }
    }
    // An alias is the frame itself, and leaves with its atlas.
    EXPECT_EQ(cache.spriteFrameByName("hero_alias"), cache.spriteFrameByName("hero"));
    // The loop empties the cache before a case and not after it, so the four entries of format 3
    // are still there to be removed by file name.
    cache.removeSpriteFramesFromFile("atlas3.plist");
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(AtlasTest, AliasedFramesAreUnusedOnlyWhenNoSpriteHoldsThem) {
    WriteAtlas("a.plist",
               Frame("f", Key("aliases") + "<array><string>g</string></array>" +
                              Str("textureRect", "{{0,0},{4,4}}")) +
                   Frame("h", Str("textureRect", "{{4,0},{4,4}}")),
               3);
    auto& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist"));
    // f and g are two names for one frame, so a sprite made from g must keep f as well, while h,
    // which no sprite shows, goes.
    Sprite* sprite = Sprite::createWithSpriteFrameName("g");
    ASSERT_NE(sprite, nullptr);
    // The sprite has no parent, so this reference alone keeps it, and with it the frame, once the
    // pool lets go.
    sprite->retain();
    testenv::StepFrames(1);  // the frames' and the sprite's autoreleases are done
    cache.removeUnusedSpriteFrames();
    EXPECT_NE(cache.spriteFrameByName("f"), nullptr);
    EXPECT_NE(cache.spriteFrameByName("g"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("h"), nullptr);
    sprite->release();
    // Only the cache holds the frame now, under two names, and that must not count as use.
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(AtlasTest, WronglyTypedFramesAreLoggedAndSkipped) {
    // Each entry breaks one thing. A frame with a good rect but a bad offset, flag or alias list
    // is refused whole, not taken with defaults; leaving such a member out is allowed, as the
    // layout test shows.
    const struct {
        const char* name;
        int format;
        std::string members;
    } bad[] = {
        {"integer frame", 2, Int("frame", 5)},
        {"rect text that does not parse", 2, Str("frame", "{{a,b},{c,d}}")},
        {"rect with three numbers", 1, Str("frame", "{{1,2},{3}}")},
        {"negative size", 2, Str("frame", "{{1,2},{-3,4}}")},
        {"rotated as a string", 2, Str("frame", "{{1,2},{3,4}}") + Str("rotated", "yes")},
        {"offset that does not parse", 2, Str("frame", "{{1,2},{3,4}}") + Str("offset", "{1}")},
        {"integer texture rect", 3, Int("textureRect", 7)},
        {"aliases not a list", 3, Str("textureRect", "{{1,2},{3,4}}") + Str("aliases", "other")},
        {"alias not a text", 3,
         Str("textureRect", "{{1,2},{3,4}}") + Key("aliases") + "<array><integer>1</integer></array>"},
        {"format 0 position as text", 0, Str("x", "1") + Int("y", 2) + Int("width", 3) + Int("height", 4)},
        {"format 0 without a height", 0, Int("x", 1) + Int("y", 2) + Int("width", 3)},
        {"no rect at all", 2, Str("offset", "{0,0}")},
    };
    auto& cache = SpriteFrameCache::getInstance();
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        cache.removeSpriteFrames();
        // An atlas has one format for all its frames, so the good neighbour is written in the bad
        // frame's format: four integers for 0, textureRect for 3, frame for 1 and 2.
        const std::string good = b.format == 0
                                     ? Int("x", 0) + Int("y", 0) + Int("width", 2) + Int("height", 2)
                                 : b.format == 3 ? Str("textureRect", "{{0,0},{2,2}}")
                                                 : Str("frame", "{{0,0},{2,2}}");
        WriteAtlas("bad.plist",
                   Frame("bad", b.members) + Frame("good", good) + Key("not a dict") + "<string>x</string>",
                   b.format);
        testenv::LogCapture log;
        // A bad entry does not fail the load: the answer is still true, the good frame is there,
        // and the log gives the bad one's name in quotes.
        EXPECT_TRUE(cache.addSpriteFramesWithFile("bad.plist"));
        EXPECT_EQ(cache.spriteFrameByName("bad"), nullptr);
        EXPECT_EQ(cache.spriteFrameByName("not a dict"), nullptr);
        ASSERT_NE(cache.spriteFrameByName("good"), nullptr);
        EXPECT_EQ(cache.spriteFrameByName("good")->getRect(), Rect(0, 0, 2, 2));
        EXPECT_TRUE(log.contains("\"bad\""));
    }
}

TEST_F(AtlasTest, ATextureNameOutsideTheResourcesRefusesTheAtlasBeforeAnythingIsOpened) {
    // Texture names count from the atlas's own folder. From sub, ../ leads to the root and is
    // kept, while ../../ leads above it and is refused. From the root, sub/../../ goes one down
    // and two up and is refused, and ./sub/../ comes back to the root and is kept.
    const struct {
        const char* atlas;
        const char* texture;
        bool kept;
    } cases[] = {
        {"up.plist", "../../../../etc/passwd", false},     {"full.plist", "/etc/passwd", false},
        {"sub/deep.plist", "../../brenmologo.png", false}, {"mid.plist", "sub/../../brenmologo.png", false},
        {"sub/back.plist", "../brenmologo.png", true},     {"here.plist", "./sub/../brenmologo.png", true},
    };
    ASSERT_EQ(system(("mkdir -p " + m_writable.path() + "sub").c_str()), 0);
    auto& cache = SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atlas);
        // The cache is not emptied between these cases, so the frame's name carries the atlas's
        // name and a lookup cannot be met by an earlier case.
        WriteAtlas(c.atlas, Frame(std::string("frame of ") + c.atlas, Str("frame", "{{0,0},{2,2}}")), 2,
                   c.texture);
        testenv::LogCapture log;
        EXPECT_EQ(cache.addSpriteFramesWithFile(c.atlas), c.kept);
        EXPECT_EQ(cache.spriteFrameByName(std::string("frame of ") + c.atlas) != nullptr, c.kept);
        const std::string atlas = c.atlas;
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so nothing is taken. In
        // sub/deep.plist the slash is at 3, so the first 4 characters, sub/, are.
        const std::string folder = atlas.substr(0, atlas.rfind('/') + 1);  // empty without a folder
        EXPECT_EQ(TextureCache::getInstance().textureForKey(folder + c.texture) != nullptr, c.kept);
        if (!c.kept) {
            EXPECT_TRUE(log.contains(c.texture));
        }
    }
}
