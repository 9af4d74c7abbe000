/*
 * Runs the data kit on a small source folder and checks what it writes: a data pack and a stage
 * pack, each an index plus a contents file, and a frame index joined from a hand-written
 * asset.json and an atlas. The fixture builds the source and runs the kit afresh for every test,
 * so the tests themselves just read the output folder. Packed files are fetched through
 * ResourceManager::LoadFile and compared with the loose output file or, after Decryption, with the
 * source text.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <string>

#include "foundation/QvoFileUtil.h"
#include "foundation/ResourceManager.h"
#include "support/TestEnv.h"

namespace {

// The frames differ in how their size is found: Button.png has a sourceSize (42 by 22) unlike its
// 40 by 20 frame, Turned.png is rotated and has no sourceSize, and Hand.png is also listed in the
// hand-written asset.json.
const char kAtlas[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>Button.png</key><dict>
    <key>frame</key><string>{{0,0},{40,20}}</string>
    <key>sourceSize</key><string>{42, 22}</string>
  </dict>
  <key>Turned.png</key><dict>
    <key>frame</key><string>{{40,0},{10,30}}</string>
    <key>rotated</key><true/>
  </dict>
  <key>Hand.png</key><dict>
    <key>frame</key><string>{{0,20},{5,5}}</string>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>Main.png</string></dict>
</dict></plist>)";

class DataPacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so no test reads a half-built
        // output folder.
        ASSERT_EQ(std::system(("mkdir -p " + m_src.path() + "Table " + m_src.path() + "Wave " + m_src.path() +
                               "asset/ui")
                                  .c_str()),
                  0);
        // The sample's tables: the kit refuses a source that lacks one the game loads.
        ASSERT_EQ(std::system(("cp " GAME_SOURCE_DIR "/data/sample/*.csv " + m_src.path() +
                               " && cp " GAME_SOURCE_DIR "/data/sample/Table/ResourceDir.csv " +
                               m_src.path() + "Table/")
                                  .c_str()),
                  0);
        Put("Wave/s1.csv", "s1.csv\ntag,1;e1\n");
        Put("asset/ui/Main.plist", kAtlas);
        // Hand.png names own.plist here, while the atlas would give asset/ui/Main.plist, so an
        // overwritten entry shows.
        Put("asset.json",
            "{\"group\": [\"\", \"asset/ui/\"], \"Hand.png\": [1, 1, \"own.plist\", \"own.png\"]}");
        const std::string cmd =
            std::string(GAME_BINARY_DIR) + "/datakit " + m_src.path() + " " + m_out.path();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(testenv::WriteFile(m_src.path() + name, text));
    }
    std::string Built(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(QvoFileUtil::loadFile(m_out.path() + name, bytes)) << name;
        return bytes;
    }
    // The packed bytes of a file, as the game fetches them.
    bool Fetch(const std::string& index, const std::string& contents, const std::string& name,
               std::string& out) const {
        std::string plainIndex = Built("Table/" + index);
        // The index has to be plain before the lookup; the contents go in as stored, and the bytes
        // that come out are still scrambled.
        QvoFileUtil::Decryption(plainIndex);
        return ResourceManager::LoadFile(name, out, plainIndex, Built("Table/" + contents));
    }
    testenv::TempDir m_src, m_out;
};

}  // namespace

TEST_F(DataPacksTest, DataPackHoldsEveryTableAsStoredButTheLanguageTable) {
    for (const char* name : {"Stage.csv", "NoName.csv", "Table/ResourceDir.csv"}) {
        SCOPED_TRACE(name);
        std::string packed;
        ASSERT_TRUE(Fetch("dataConfig.zpk", "dataFile.zpk", name, packed));
        EXPECT_EQ(packed, Built(name));  // still scrambled, exactly as the loose file
    }
    std::string packed;
    EXPECT_FALSE(Fetch("dataConfig.zpk", "dataFile.zpk", "LanguageLocal.csv", packed));
    EXPECT_FALSE(Fetch("dataConfig.zpk", "dataFile.zpk", "s1.csv", packed));  // waves have their own pack
}

TEST_F(DataPacksTest, StagePackHoldsTheWaveFiles) {
    std::string packed;
    // The source file lies in Wave/, but the pack lists it under Table/.
    ASSERT_TRUE(Fetch("stageConfig.zpk", "stageFile.zpk", "Table/s1.csv", packed));
    QvoFileUtil::Decryption(packed);
    EXPECT_EQ(packed, "s1.csv\ntag,1;e1\n");
    EXPECT_FALSE(Fetch("stageConfig.zpk", "stageFile.zpk", "Stage.csv", packed));
}

TEST_F(DataPacksTest, FrameIndexGainsEveryAtlasFrameAndKeepsItsOwnEntries) {
    const std::string text = Built("asset.json");
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(text, root));
    EXPECT_EQ(root["group"].size(), 2u);
    const Json::Value& button = root["Button.png"];
    ASSERT_EQ(button.size(), 4u);
    // sourceSize wins over the frame size: 42 by 22, not 40 by 20.
    EXPECT_EQ(button[0u].asDouble(), 42);
    EXPECT_EQ(button[1u].asDouble(), 22);
    // Both paths gain the atlas's folder, since the plist itself names a bare Main.png.
    EXPECT_EQ(button[2u].asString(), "asset/ui/Main.plist");
    EXPECT_EQ(button[3u].asString(), "asset/ui/Main.png");
    EXPECT_EQ(root["Turned.png"][0u].asDouble(), 10);  // the upright size, as the engine reads it
    EXPECT_EQ(root["Turned.png"][1u].asDouble(), 30);
    EXPECT_EQ(root["Hand.png"][2u].asString(), "own.plist");
}
