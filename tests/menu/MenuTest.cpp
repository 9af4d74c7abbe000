#include "MenuTest.h"

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/GuideManager.h"

namespace menutest {

namespace {
int64_t g_wallMs = 0;
void FakeWall(int64_t* s, int64_t* us) {
    *s = g_wallMs / 1000;
    *us = (g_wallMs % 1000) * 1000;
}
}  // namespace

void MenuTest::SetUp() {
    EngineTest::SetUp();
    static const bool loaded = [] {
        engine::SetLogSink([](const std::string&) {});
        const bool ok =
            CGameTable::s_gameTable.LoadLanguageLocalTable() && CGameTable::s_gameTable.LoadFile();
        engine::SetLogSink(nullptr);
        return ok;
    }();
    ASSERT_TRUE(loaded);
    GuideManager::Instance()->SetStep(0);
    g_wallMs = 1700000000000;
    clock_seam::SetWall(FakeWall);
}

void MenuTest::TearDown() {
    GuideManager::Instance()->SetStep(0);
    EngineTest::TearDown();
}

void MenuTest::SetWallMs(int64_t ms) {
    g_wallMs = ms;
}

bool MenuTest::AddRows(CResTable& table, const std::string& plain) {
    std::string text = plain;
    QvoFileUtil::Encryption(text);
    return table.Load(table.GetFileName().empty() ? "extra.csv" : table.GetFileName(), &text);
}

}  // namespace menutest
