/*
 * Runs CCGameConfig against a real config.ini in the fixture's writable directory and judges the
 * outcome mostly from the JSON on disk, not from the object alone. The usual order is Init, which
 * sets the file path, then InitConfig, which answers true when it loaded a usable file and false
 * when it had to write the defaults. SetValue changes only memory until SaveConfig or ResetConfig
 * writes the document out.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "foundation/CCGameConfig.h"
#include "foundation/QvoFileUtil.h"
#include "support/TestEnv.h"

namespace {

class ConfigTest : public testenv::EngineTest {
protected:
    std::string Path() const { return m_writable.path() + "config.ini"; }
    std::string FileText() const {
        std::string text;
        QvoFileUtil::loadFile(Path(), text);
        return text;
    }
    // A parse failure is reported with the text but doesn't end the test, so callers go on with
    // whatever root holds.
    Json::Value FileDocument() const {
        const std::string text = FileText();
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << text;
        return root;
    }
    // The document is const, so a missing key reads as null and gives "", which fails the
    // comparison without adding the key.
    void ExpectDefaults(const Json::Value& doc) {
        EXPECT_EQ(doc["id"].asString(), "nil");
        EXPECT_EQ(doc["auto"].asString(), "0");
        EXPECT_EQ(doc["muisc"].asString(), "1");
        EXPECT_EQ(doc["sound"].asString(), "1");
        EXPECT_EQ(doc["area_id"].asString(), "nil");
    }
};

}  // namespace

TEST_F(ConfigTest, FirstRunWritesTheDefaults) {
    CCGameConfig config;
    config.Init();
    EXPECT_EQ(config.GetConfigName(), Path());
    EXPECT_FALSE(config.InitConfig());
    const Json::Value doc = FileDocument();
    // ExpectDefaults looks up five known keys, so only the size reveals an extra one.
    EXPECT_EQ(doc.size(), 5u);
    ExpectDefaults(doc);
    EXPECT_EQ(config.GetValue("muisc"), "1");
}

TEST_F(ConfigTest, SavedValuesLoadBackAndEmptyOrMissingKeysReadNil) {
    {
        CCGameConfig config;
        config.Init();
        config.InitConfig();
        config.SetValue("id", "player-7");
        config.PushBackValue("area_id", "");
        ASSERT_TRUE(config.SaveConfig());
    }
    // A second object starts without the first one's values, so what it reads must come from the
    // file.
    CCGameConfig config;
    config.Init();
    EXPECT_TRUE(config.InitConfig());
    EXPECT_EQ(config.GetValue("id"), "player-7");
    EXPECT_EQ(config.GetValue("area_id"), "nil");
    EXPECT_EQ(config.GetValue("never-set"), "nil");
    EXPECT_EQ(config.GetValue("auto"), "0");

    ASSERT_TRUE(config.ResetConfig());  // the logout road: defaults with id "nil", other keys kept
    config.SetValue("extra", "kept");
    // No SaveConfig follows, so the reset itself must write both the new id and "extra".
    config.ResetConfig("acc");
    const Json::Value doc = FileDocument();
    EXPECT_EQ(doc["id"].asString(), "acc");
    EXPECT_EQ(doc["extra"].asString(), "kept");
}

TEST_F(ConfigTest, ShorterSaveLeavesExactlyTheShorterDocument) {
    CCGameConfig config;
    config.Init();
    config.InitConfig();
    config.SetValue("id", std::string(300, 'x'));
    ASSERT_TRUE(config.SaveConfig());
    const size_t longSize = FileText().size();
    config.SetValue("id", "y");
    ASSERT_TRUE(config.SaveConfig());
    const std::string text = FileText();
    // Going from 300 characters to one saves 299 bytes; asking for more than 250 leaves room for
    // formatting.
    EXPECT_LT(text.size(), longSize - 250);
    EXPECT_EQ(FileDocument()["id"].asString(), "y");
    // No default key or value contains an 'x', so one found here would be left over from the
    // longer save.
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_FALSE(QvoFileUtil::isFileExist(Path() + ".new"));  // nothing left beside it
}

TEST_F(ConfigTest, UnusableFileIsReplacedByTheDefaults) {
    // The first two don't parse; the last three are valid JSON whose root is not an object.
    const char* const texts[] = {"not json at all", "{\"id\": ", "[\"id\", \"1\"]", "\"muisc\"", "17"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(testenv::WriteFile(Path(), text));
        CCGameConfig config;
        config.Init();
        EXPECT_FALSE(config.InitConfig());
        EXPECT_EQ(config.GetValue("muisc"), "1");  // music and sound stay on
        EXPECT_EQ(config.GetValue("sound"), "1");
        ExpectDefaults(FileDocument());
    }
    ASSERT_TRUE(testenv::WriteFile(Path(), ""));  // an empty file counts as none
    CCGameConfig config;
    config.Init();
    EXPECT_FALSE(config.InitConfig());
    ExpectDefaults(FileDocument());
}

TEST_F(ConfigTest, SaveThatCannotCompleteKeepsThePreviousFileWhole) {
    CCGameConfig unplaced;  // no path recorded yet: nothing is written anywhere
    unplaced.SetValue("id", "x");
    EXPECT_FALSE(unplaced.SaveConfig());
    EXPECT_FALSE(QvoFileUtil::isFileExist("config.ini"));

    CCGameConfig config;
    config.Init();
    config.InitConfig();
    const std::string before = FileText();
    // The new text cannot be written beside the settings file.
    ASSERT_EQ(mkdir((Path() + ".new").c_str(), 0755), 0);
    config.SetValue("id", "lost");
    EXPECT_FALSE(config.SaveConfig());
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(config.GetValue("id"), "lost");  // still held in memory
    // The directory must go first, because its name blocks the file that the next save writes.
    rmdir((Path() + ".new").c_str());
    EXPECT_TRUE(config.SaveConfig());  // the next save tries again
    EXPECT_EQ(FileDocument()["id"].asString(), "lost");
}
