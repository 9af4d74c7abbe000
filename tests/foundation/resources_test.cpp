/*
 * Tests how game files are fetched from a pack, which is held as two strings, a JSON index and the
 * joined contents, and how they are read from plain folders when no pack is there. BuildPack makes
 * both strings; a test hands them straight to LoadFile or puts them in the static s_dataConfig and
 * s_dataFile, through which the banned words and the resource directory are then loaded. Those
 * statics and the resource table outlive a test, so the tests that fill the pack strings empty
 * them again and the fixture clears the table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "foundation/CCAudioEx.h"
#include "foundation/CCGameDirtyWord.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/ResourceManager.h"
#include "model/GameInfo.h"
#include "support/TestEnv.h"

namespace {

// The contents of the files back to back and an index of their positions and sizes.
void BuildPack(const std::vector<std::pair<std::string, std::string>>& files, std::string& index,
               std::string& contents) {
    // For files of 11, 0 and 3 bytes the positions come out as 0, 11 and 11: an empty file shares
    // its position with the next one.
    index = "{";
    contents.clear();
    for (const auto& f : files) {
        // Past the opening brace the index is longer than one character, so the comma goes between
        // entries and not before the first.
        if (index.size() > 1) index += ",";
        // The position is the contents' length before this file is appended, so the append has to
        // come after this. Both numbers are written as quoted strings because LoadFile refuses
        // bare ones. Names go in unescaped, so a quote or backslash in one would break the JSON.
        index += "\"" + f.first + "\": {\"pos\": \"" + std::to_string(contents.size()) + "\", \"size\": \"" +
                 std::to_string(f.second.size()) + "\"}";
        contents += f.second;
    }
    index += "}";
}

class ResourcesTest : public testenv::OwnRootTest {
protected:
    void SetUp() override {
        OwnRootTest::SetUp();
        // The path is joined without a slash, so m_root.path() has to end in one. A fatal failure
        // here makes gtest skip the test body.
        ASSERT_EQ(std::system(("mkdir -p " + m_root.path() + "Table").c_str()), 0);
    }
    // The table is static: left filled, its names would still be mapped in the next test.
    void TearDown() override {
        ResourceManager::ClearResourceTable();
        OwnRootTest::TearDown();
    }
};

}  // namespace

TEST_F(ResourcesTest, PackFetchFindsFilesByTheirNameAfterTheLastSlash) {
    std::string index, contents;
    BuildPack({{"Stage.csv", "stage bytes"}, {"Empty.csv", ""}, {"ResourceDir.csv", "dir"}}, index, contents);
    std::string out = "old";
    EXPECT_TRUE(ResourceManager::LoadFile("Table/Stage.csv", out, index, contents));
    EXPECT_EQ(out, "stage bytes");
    EXPECT_TRUE(ResourceManager::LoadFile("ResourceDir.csv", out, index, contents));
    EXPECT_EQ(out, "dir");
    EXPECT_TRUE(ResourceManager::LoadFile("a/b/Empty.csv", out, index, contents));
    EXPECT_EQ(out, "");  // a packed file of size 0

    // A non-empty start value tells an output left alone from one that was cleared.
    out = "old";
    EXPECT_FALSE(ResourceManager::LoadFile("Table/General.csv", out, index, contents));  // not packed
    EXPECT_EQ(out, "old");
}

TEST_F(ResourcesTest, MalformedPackEntriesAnswerFalseWithoutReading) {
    const std::string contents = "0123456789";
    struct Case {
        const char* name;
        const char* entry;
    };
    // The pack has 10 bytes. Position 4 with size 7 would end at 11, and position 11 is refused
    // even with nothing to read. For the huge size, 1 + 18446744073709551615 wraps to 0 in 64
    // bits, so a check of the plain sum against the length would let it through.
    const Case cases[] = {
        {"size past the end", R"({"pos": "4", "size": "7"})"},
        {"pos past the end", R"({"pos": "11", "size": "0"})"},
        {"huge size", R"({"pos": "1", "size": "18446744073709551615"})"},
        {"numbers not texts", R"({"pos": 0, "size": 4})"},
        {"negative", R"({"pos": "-1", "size": "2"})"},
        {"not digits", R"({"pos": "0x1", "size": "2"})"},
        {"empty text", R"({"pos": "", "size": "2"})"},
        {"no size", R"({"pos": "0"})"},
        {"entry not an object", R"(["0", "4"])"},
        {"entry a text", R"("0,4")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string index = std::string("{\"T.csv\": ") + c.entry + "}";
        std::string out = "old";
        EXPECT_FALSE(ResourceManager::LoadFile("T.csv", out, index, contents));
        EXPECT_EQ(out, "old");
    }
    // 6 + 4 equals the length of 10, the largest end that is still accepted.
    std::string out;
    EXPECT_TRUE(ResourceManager::LoadFile("T.csv", out, R"({"T.csv": {"pos": "6", "size": "4"}})", contents));
    EXPECT_EQ(out, "6789");  // the last byte of the pack is inside it
}

TEST_F(ResourcesTest, BrokenIndexFailsEveryFetchAndANewIndexIsReadAfresh) {
    // Three ways to be unusable: not JSON at all, a JSON array, and a JSON string, the last two
    // valid but without named entries.
    for (const char* index : {"{ not json", "[1, 2]", "\"T.csv\""}) {
        SCOPED_TRACE(index);
        std::string out = "old";
        EXPECT_FALSE(ResourceManager::LoadFile("T.csv", out, index, "abc"));
        EXPECT_EQ(out, "old");
    }
    std::string out;
    ASSERT_TRUE(ResourceManager::LoadFile("T.csv", out, R"({"T.csv": {"pos": "0", "size": "1"}})", "abc"));
    EXPECT_EQ(out, "a");
    // Same name and same contents, with only the index text changed. An answer remembered from the
    // previous index would give "a" again.
    ASSERT_TRUE(ResourceManager::LoadFile("T.csv", out, R"({"T.csv": {"pos": "2", "size": "1"}})", "abc"));
    EXPECT_EQ(out, "c");
}

TEST_F(ResourcesTest, WithoutBothPackTextsFilesComeFromTheSearchPaths) {
    Write("Table/Stage.csv", "from disk");
    // With this search path the bare name "Stage.csv" reaches the file inside Table.
    engine::FileUtils::getInstance().setSearchPaths({"Table/"});
    std::string out;
    EXPECT_TRUE(ResourceManager::LoadFile("Stage.csv", out, "", ""));
    EXPECT_EQ(out, "from disk");
    EXPECT_TRUE(ResourceManager::LoadFile("Table/Stage.csv", out, R"({"x": 1})", ""));  // contents missing
    EXPECT_EQ(out, "from disk");
    out = "old";
    EXPECT_FALSE(ResourceManager::LoadFile("Missing.csv", out, "", ""));
    EXPECT_EQ(out, "old");
}

TEST_F(ResourcesTest, PackFilesAreReadFromTheTableFolderAndTheIndexUnscrambled) {
    std::string index, contents;
    // The packed file is itself scrambled, which shows that LoadResPack decodes the index alone
    // and hands the contents over as stored.
    BuildPack({{"NoName.csv", testenv::Scrambled("bad\nworse")}}, index, contents);
    Write("Table/dataConfig.zpk", testenv::Scrambled(index));
    Write("Table/dataFile.zpk", contents);
    std::string readIndex, readContents;
    ResourceManager::LoadResPack("dataConfig.zpk", "dataFile.zpk", readIndex, readContents);
    EXPECT_EQ(readIndex, index);
    EXPECT_EQ(readContents, contents);

    // Both output strings still hold the first load's text, so the second load has to empty the
    // contents itself. Empty contents are what sends LoadFile to the plain files.
    std::remove((m_root.path() + "Table/dataFile.zpk").c_str());
    ResourceManager::LoadResPack("dataConfig.zpk", "dataFile.zpk", readIndex, readContents);
    EXPECT_TRUE(readContents.empty());
    EXPECT_EQ(readIndex, testenv::Scrambled(index));  // left as stored: the fetch then reads plain files
}

TEST_F(ResourcesTest, ResourceFolderIsCreatedInTheWritableFolder) {
    ResourceManager::InitResourcePath();
    EXPECT_EQ(ResourceManager::GetResourcePath(), m_writable.path() + "Resources/");
    EXPECT_TRUE(QvoFileUtil::isDirOrFileExisted(m_writable.path() + "Resources/"));
}

TEST_F(ResourcesTest, BannedWordsMatchAcrossSeparatorsButNotAcrossCase) {
    // The carriage return is dropped and each newline starts another word, so the two newlines at
    // the end leave two empty words in the list.
    Write("NoName.csv", testenv::Scrambled("abc\r\nfoul\n\n"));
    CCGameDirtyWord words;
    words.Init();
    EXPECT_EQ(words.GetWords(), (std::vector<std::string>{"abc", "foul", "", ""}));
    struct Case {
        const char* text;
        bool dirty;
    };
    // Space, underscore and bar are ignored, so "a b_c|" is compared as "abc"; a hyphen is not, so
    // "ab-c" passes. The empty words in the list must match nothing, or "clean" and "" would count
    // as dirty.
    const Case cases[] = {
        {"a b_c|", true}, {"xxfoulyy", true}, {"f_o_u_l", true}, {"ABC", false},
        {"ab-c", false},  {"", false},        {" _|", false},    {"clean", false},
    };
    for (const auto& c : cases) EXPECT_EQ(words.IsDirtyWord(c.text), c.dirty) << c.text;
}

TEST_F(ResourcesTest, BannedWordsComeFromThePackWhenItIsLoaded) {
    std::string index, contents;
    BuildPack({{"NoName.csv", testenv::Scrambled("foul\n")}}, index, contents);
    ResourceManager::s_dataConfig = index;
    ResourceManager::s_dataFile = contents;
    CCGameDirtyWord words;
    words.Init();
    // Emptied before the check, so the match has to come from the words that Init stored in the
    // object.
    ResourceManager::s_dataConfig.clear();
    ResourceManager::s_dataFile.clear();
    EXPECT_TRUE(words.IsDirtyWord("so foul"));
}

TEST_F(ResourcesTest, MissingBannedWordListIsLoggedAndLetsEveryNamePass) {
    // The capture has to exist before Init, which is where the message is logged.
    testenv::LogCapture log;
    CCGameDirtyWord words;
    words.Init();
    EXPECT_TRUE(log.contains("NoName.csv"));
    EXPECT_TRUE(words.GetWords().empty());
    EXPECT_FALSE(words.IsDirtyWord("anything at all"));
}

namespace {
// Bgm stands twice to show which row is kept, and Blank has an empty full name, which the two
// lookups treat differently.
const char kDirectory[] =
    "ID,Name,FullName\n"
    "Bgm,Bgm,sound/theme.mp3\n"
    "Bgm,Bgm,sound/second.mp3\n"
    "Hero,Hero,anim/hero_v2.json\n"
    "Blank,Blank,\n";
}  // namespace

TEST_F(ResourcesTest, ResourceNamesFollowTheDirectoryRows) {
    Write("Table/ResourceDir.csv", testenv::Scrambled(kDirectory));
    ResourceManager::LoadResourceTable();
    struct Case {
        const char* name;
        const char* extension;  // null: the name without its extension
        const char* result;
    };
    // GetResourceNameExtend adds the extension only to names without a row, and gives "" for
    // Blank. GetResourceName cuts the extension off mapped and unmapped names alike: Hero maps to
    // "anim/hero_v2.json" and comes out as "anim/hero_v2".
    const Case cases[] = {
        {"Bgm", ".ogg", "sound/theme.mp3"},  // the row's full name, no ".ogg" added; the first row wins
        {"Hit", ".ogg", "Hit.ogg"},         {"Blank", ".ogg", ""},
        {"Hero", nullptr, "anim/hero_v2"},  {"anim/walk.json", nullptr, "anim/walk"},
        {"noext", nullptr, "noext"},        {"Blank", nullptr, "Blank"},  // an empty mapping keeps the name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.extension ? ResourceManager::GetResourceNameExtend(c.name, c.extension)
                              : ResourceManager::GetResourceName(c.name),
                  c.result);
    }

    GameInfo::s_gameInfo.m_gameConfig.Init();
    CCAudioEx audio;
    audio.PlayMusic("Bgm", true);
    audio.PlaySound("Blank");  // maps to no file: nothing plays
    // Two calls but one event, which carries the mapped path: playback finds its file through the
    // same table.
    ASSERT_EQ(engine::AudioEngine::getInstance().events().size(), 1u);
    EXPECT_EQ(engine::AudioEngine::getInstance().events()[0].file, "sound/theme.mp3");

    // With its row gone, Bgm is treated like any unmapped name and gets the extension.
    ResourceManager::ClearResourceTable();
    EXPECT_EQ(ResourceManager::GetResourceNameExtend("Bgm", ".ogg"), "Bgm.ogg");
}

TEST_F(ResourcesTest, DirectoryComesFromThePackAndAMissingOneMapsNothing) {
    std::string index, contents;
    BuildPack({{"ResourceDir.csv", testenv::Scrambled("ID,Name,FullName\nHero,Hero,packed/hero.json\n")}},
              index, contents);
    Write("Table/ResourceDir.csv",
          testenv::Scrambled(kDirectory));  // the plain file is not asked while packed
    ResourceManager::s_dataConfig = index;
    ResourceManager::s_dataFile = contents;
    ResourceManager::LoadResourceTable();
    // The table keeps its own map, so the pack strings can go once it is loaded. They must be gone
    // before the second load below, which would otherwise find the packed directory again.
    ResourceManager::s_dataConfig.clear();
    ResourceManager::s_dataFile.clear();
    EXPECT_EQ(ResourceManager::GetResourceName("Hero"), "packed/hero");
    // One row means the plain file was not merged in; from that file Hero would have become
    // "anim/hero_v2".
    EXPECT_EQ(ResourceManager::s_mapResourceDir.size(), 1u);

    std::remove((m_root.path() + "Table/ResourceDir.csv").c_str());
    // A load that finds no directory also drops the rows of the earlier load.
    ResourceManager::LoadResourceTable();
    EXPECT_TRUE(ResourceManager::s_mapResourceDir.empty());
    EXPECT_EQ(ResourceManager::GetResourceName("Hero"), "Hero");
}
