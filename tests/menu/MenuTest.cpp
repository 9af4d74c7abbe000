#include "MenuTest.h"

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/QvoFileUtil.h"
#include "menu/GuideManager.h"

namespace menutest {

namespace {
int64_t g_wallMs = 0;
}

void MenuTest::SetUp() {
    UiTest::SetUp();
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
    uitest::UseFakeWall(&g_wallMs);
}

void MenuTest::TearDown() {
    GuideManager::Instance()->SetStep(0);
    UiTest::TearDown();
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
