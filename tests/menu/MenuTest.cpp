/*
 * Puts the tutorial step at 0 before and after each test, and points the fake wall clock at one
 * file-level variable that SetUp sets back to the same start.
 */
#include "MenuTest.h"

#include "menu/guide/GuideManager.h"
#include "support/SampleTables.h"

namespace menutest {

namespace {
int64_t g_wallMs = 0;
}

void MenuTest::SetUp() {
    UiTest::SetUp();
    ASSERT_TRUE(testenv::LoadSampleTablesOnce());
    GuideManager::Instance()->SetStep(0);
    g_wallMs = 1700000000000;
    uitest::UseFakeWall(&g_wallMs);
}

void MenuTest::TearDown() {
    GuideManager::Instance()->SetStep(0);
    UiTest::TearDown();
}

void MenuTest::SetWallMs(int64_t ms) {
    g_wallMs = ms;
}

}  // namespace menutest
