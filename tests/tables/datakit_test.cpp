/*
 * Runs the built datakit program on a temporary copy of the sample tables and compares its output
 * with the source. Tables must differ from their plain text and come back exactly after
 * Decryption, while asset.json must be unchanged. Exit codes tell success from failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/QvoFileUtil.h"
#include "support/TestEnv.h"

// The data kit scrambles every table with the game's own routine and copies everything else unchanged.
TEST(DataKit, ScramblesTablesAndCopiesTheRest) {
    testenv::TempDir src, out;
    // The sample's tables: the kit refuses a source that lacks one the game loads.
    ASSERT_EQ(std::system(("mkdir -p " + src.path() + "Table && cp " GAME_SOURCE_DIR "/data/sample/*.csv " +
                           src.path() + " && cp " GAME_SOURCE_DIR "/data/sample/Table/ResourceDir.csv " +
                           src.path() + "Table/")
                              .c_str()),
              0);
    ASSERT_TRUE(testenv::WriteFile(src.path() + "asset.json", "{\"group\": []}"));
    const std::string cmd =
        std::string(GAME_BINARY_DIR) + "/datakit " + src.path() + " " + out.path() + "built";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    for (const char* table : {"Stage.csv", "Table/ResourceDir.csv"}) {
        SCOPED_TRACE(table);
        std::string plain, text;
        ASSERT_TRUE(QvoFileUtil::loadFile(src.path() + table, plain));
        ASSERT_TRUE(QvoFileUtil::loadFile(out.path() + "built/" + table, text));
        // Without this check a kit that merely copied the tables could go unnoticed.
        EXPECT_NE(text, plain);
        QvoFileUtil::Decryption(text);
        EXPECT_EQ(text, plain);
    }
    std::string text;
    ASSERT_TRUE(QvoFileUtil::loadFile(out.path() + "built/asset.json", text));
    EXPECT_EQ(text, "{\"group\": []}");

    // Both a call without arguments and a missing source folder must give a failing exit code; the
    // expected error text is discarded.
    EXPECT_NE(std::system((std::string(GAME_BINARY_DIR) + "/datakit 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(GAME_BINARY_DIR) + "/datakit " + src.path() + "missing " + out.path() +
                           " 2>/dev/null")
                              .c_str()),
              0);
}
