#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/QvoFileUtil.h"
#include "support/TestEnv.h"

// The data kit scrambles every table with the game's own routine and copies everything else unchanged.
TEST(DataKit, ScramblesTablesAndCopiesTheRest) {
    testenv::TempDir src, out;
    ASSERT_TRUE(testenv::WriteFile(src.path() + "Stage.csv", "ID,StageMap\ns1,Map\n"));
    ASSERT_EQ(std::system(("mkdir -p " + src.path() + "Table").c_str()), 0);
    ASSERT_TRUE(testenv::WriteFile(src.path() + "Table/ResourceDir.csv", "ID,Name,FullName\n"));
    ASSERT_TRUE(testenv::WriteFile(src.path() + "asset.json", "{\"group\": []}"));
    const std::string cmd =
        std::string(GAME_BINARY_DIR) + "/datakit " + src.path() + " " + out.path() + "built";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    std::string text;
    ASSERT_TRUE(QvoFileUtil::loadFile(out.path() + "built/Stage.csv", text));
    EXPECT_NE(text, "ID,StageMap\ns1,Map\n");
    QvoFileUtil::Decryption(text);
    EXPECT_EQ(text, "ID,StageMap\ns1,Map\n");
    ASSERT_TRUE(QvoFileUtil::loadFile(out.path() + "built/Table/ResourceDir.csv", text));
    QvoFileUtil::Decryption(text);
    EXPECT_EQ(text, "ID,Name,FullName\n");
    ASSERT_TRUE(QvoFileUtil::loadFile(out.path() + "built/asset.json", text));
    EXPECT_EQ(text, "{\"group\": []}");

    EXPECT_NE(std::system((std::string(GAME_BINARY_DIR) + "/datakit 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(GAME_BINARY_DIR) + "/datakit " + src.path() + "missing " + out.path() +
                           " 2>/dev/null")
                              .c_str()),
              0);
}
