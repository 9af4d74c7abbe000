/*
 * Checks CCFrameEx, which answers size, atlas and texture for a frame name out of JSON documents,
 * and gives the list of search groups. A test writes its documents into its own root, loads them
 * with initLocalRes or initNetWorkRes and then queries the shared instance. That instance outlives
 * a test body, so the fixture destroys it after each one. The last test stands apart and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CCFrameEx.h"
#include "foundation/ResourceManager.h"
#include "support/TestEnv.h"

namespace {

// The number 7 in the group list, the text "tall" as a height and the entry with three values are
// deliberate misfits.
const char kIndex[] = R"({
  // comments are allowed
  "group": ["", "asset/", 7, "asset/ui/"],
  "hero.png": [64, 96.5, "asset/ui/heroes.plist", "asset/ui/heroes.png"],
  "broken.png": [64, "tall", "a.plist", "a.png"],
  "short.png": [1, 2, "a.plist"]
})";

class FrameIndexTest : public testenv::OwnRootTest {
protected:
    // Without this the documents loaded by one test would still answer in the next.
    void TearDown() override {
        CCFrameEx::destory();
        OwnRootTest::TearDown();
    }
};

}  // namespace

TEST_F(FrameIndexTest, EntriesGiveSizeAtlasAndTexture) {
    Write("asset.json", kIndex);
    CCFrameEx* frames = CCFrameEx::getInstance();
    ASSERT_TRUE(frames->initLocalRes("asset"));  // ".json" is added
    // The 7 is skipped and the empty string is kept as a group.
    EXPECT_EQ(frames->getSearchGroups(), (std::vector<std::string>{"", "asset/", "asset/ui/"}));
    float w = -1, h = -1;
    frames->getFrame("hero.png", w, h);
    EXPECT_EQ(w, 64);
    // 96.5 has an exact float form, so plain equality holds.
    EXPECT_EQ(h, 96.5f);
    std::string plist, texture;
    EXPECT_TRUE(frames->getInfo("hero.png", plist, texture));
    EXPECT_EQ(plist, "asset/ui/heroes.plist");
    EXPECT_EQ(texture, "asset/ui/heroes.png");
    EXPECT_EQ(frames->getPlist("hero.png"), "asset/ui/heroes.plist");
}

TEST_F(FrameIndexTest, AbsentOrMisshapenEntriesGiveNothing) {
    Write("asset.json", kIndex);
    CCFrameEx* frames = CCFrameEx::getInstance();
    ASSERT_TRUE(frames->initLocalRes("asset.json"));
    // "group" has four elements like a proper frame entry, but text where the sizes belong, so the
    // length alone does not decide.
    for (const char* name : {"missing.png", "broken.png", "short.png", "group"}) {
        SCOPED_TRACE(name);
        // The starting values show that a failed lookup overwrites its outputs instead of leaving
        // them.
        float w = -1, h = -1;
        frames->getFrame(name, w, h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        std::string plist = "x", texture = "y";
        EXPECT_FALSE(frames->getInfo(name, plist, texture));
        EXPECT_EQ(plist, "");
        EXPECT_EQ(texture, "");
        EXPECT_EQ(frames->getPlist(name), "nullplist");
    }
}

TEST_F(FrameIndexTest, MissingUnparsableOrGrouplessIndexGivesNoSearchPaths) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        // True needs a readable document whose root is an object; a missing or misshapen group
        // does not make the load fail.
        bool ok;
    };
    const Case cases[] = {
        {"no file", nullptr, false},
        {"not json", "{ \"group\": [", false},
        {"not an object", "[\"group\"]", false},
        {"no group", "{\"hero.png\": [1, 2, \"a.plist\", \"a.png\"]}", true},
        {"group not a list", "{\"group\": \"asset/\"}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before; on the first pass there is none, and the result is
        // ignored.
        std::remove((m_root.path() + "asset.json").c_str());
        if (c.text) Write("asset.json", c.text);
        CCFrameEx* frames = CCFrameEx::getInstance();
        EXPECT_EQ(frames->initLocalRes("asset.json"), c.ok);
        EXPECT_TRUE(frames->getSearchGroups().empty());
    }
}

TEST_F(FrameIndexTest, SecondDocumentAnswersFramesTheFirstLacks) {
    Write("asset.json", kIndex);
    Write("net.json", R"({"extra.png": [8, 9, "net.plist", "net.png"]})");
    CCFrameEx* frames = CCFrameEx::getInstance();
    frames->initLocalRes("asset.json");
    // Asked before the second load, to prove that the later answer comes from net.json.
    EXPECT_EQ(frames->getPlist("extra.png"), "nullplist");
    ASSERT_TRUE(frames->initNetWorkRes("net.json"));
    EXPECT_EQ(frames->getPlist("extra.png"), "net.plist");
    float w = 0, h = 0;
    frames->getFrame("extra.png", w, h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(frames->getPlist("hero.png"), "asset/ui/heroes.plist");  // the first document still first
}

// 640 by 960 is a ratio of just 1.5, yet it counts too.
TEST(TallScreen, EveryScreenSizeCountsAsTall) {
    EXPECT_TRUE(IsIphone5(640, 960));
    EXPECT_TRUE(IsIphone5(640, 1136));
}
