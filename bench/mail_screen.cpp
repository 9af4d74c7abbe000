// Opening the mail screen with many mails: a row per mail with its time, its title and its Chinese body
// wrapped in the row's box, each label measured in the shipped font and its fallback face.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchLog.h"
#include "menu/MenuManger.h"
#include "menu/social/other/CCMailMenu.h"
#include "model/GameInfo.h"
#include "model/MailRecords.h"
#include "support/SampleTables.h"
#include "support/UiTest.h"

namespace {

// The widget fixture's window, scene and atlases, set up outside a test run.
class MailScreen : public uitest::UiTest {
public:
    bool Open(int mails) {
        SetUp();
        if (!testenv::LoadSampleTablesOnce()) return false;
        AddAtlas("MainFragment", {{"RewardPanelTypeMail.png", 500, 100}});
        AddAtlas("MainPanel", {{"MainPanelGray.png", 64, 64},
                               {"MainPanel.png", 400, 300},
                               {"MainPanelButtonOK.png", 120, 50},
                               {"MainPanelButtonCancel.png", 120, 50}});
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        m_menu = CCMailMenu::create(m_manager.get());
        SUserMailInfo& box = GameInfo::s_gameInfo.m_userInfo.m_mailInfo;
        box.m_vecMail.clear();
        box.m_bNew = 0;
        for (int i = 0; i < mails; ++i) {
            SUserFontMailInfo mail;
            mail.m_strTitle = "MailTitle";
            mail.m_unTime = 1700000000u + unsigned(i) * 60;
            mail.m_vecParam = {"恭喜您在竞技场中获得第" + std::to_string(i + 1) +
                               "名，奖励已发放到您的背包，请查收。"};
            box.m_vecMail.push_back(mail);
        }
        return m_menu != nullptr;
    }
    void Show() { m_menu->OnShow(); }
    size_t Rows() { return m_menu->GetListButtons().size(); }
    ~MailScreen() override {
        GameInfo::s_gameInfo.m_userInfo.m_mailInfo.m_vecMail.clear();
        delete m_menu;
        m_manager.reset();
        TearDown();
    }
    void TestBody() override {}

private:
    std::unique_ptr<MenuManger> m_manager;
    CCMailMenu* m_menu = nullptr;
};

void BM_OpenMailScreen(benchmark::State& state) {
    GameLogSink quiet;
    MailScreen screen;
    if (!screen.Open(int(state.range(0)))) {
        state.SkipWithError("the mail screen could not be set up");
        return;
    }
    for (auto _ : state) screen.Show();  // the old rows go, one row per mail is made and shown
    if (screen.Rows() != size_t(state.range(0))) state.SkipWithError("not every mail made a row");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenMailScreen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
