// Opening the sell bag and the other bag screens over a bag of 1,000 and of 10,000 generals: the screen
// switch of the menu manager into the screen (its grid buttons filled in its order, the ones it lists marked
// and handed to the scrolling list), the grid buttons already made as the bag list makes them for the bag's
// capacity; beside the anchor of sorting the bag's generals in the screen's order. The time per general must
// stay flat as the bag grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchLog.h"
#include "menu/CCGameMenu.h"
#include "menu/MenuManger.h"
#include "menu/MenuRegistry.h"
#include "menu/guide/GuideManager.h"
#include "menu/lists/CCBagList.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "support/SampleTables.h"
#include "support/UiTest.h"

namespace {

// The bag screens, by their registry ids.
const char* const kScreens[] = {"GENERAL_SELL_BAG",       "GENERAL_SMELT_BAG",  "GENERAL_CAMP",
                                "GENERAL_STRENGTHEN_BAG", "GENERAL_STRENGTHEN", "GENERAL_PRACTICE_BAG",
                                "REBIRTH_GENERAL_CHOOSE", "GENERAL_TEAM",       "MENU_PARTNER_BAG"};
// A menu that shows nothing: the screen is switched away to it between two openings.
const char kAway[] = "AWAY";

class AwayMenu : public CCGameMenu {
public:
    void FixedUpdate() override {}
    void OnMoveIn() override {}
    void OnMoveOut() override {}
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
};

// The sample general kinds: fighting generals of three to five stars and a material.
const char* const kGeneralIds[] = {"10001", "10002", "10003", "10004", "10005", "10006", "20001"};

// The widget fixture's window and scene, the sample tables, the menu manager with its bag list and scrolling
// list over a bag of `count` generals (a team of five on the first board, two partners, every ninth general
// locked), and the bag screens made as the manager makes them; set up outside a test run.
class BagScreens : public uitest::UiTest {
public:
    bool Open(int count) {
        SetUp();
        if (!testenv::LoadSampleTablesOnce()) return false;
        GuideManager::Instance()->SetStep(0);
        SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
        ClearBag();
        user.m_vecBag.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            SUserGeneralInfo* g = GameInfo::TestCreateGeneralInfo(kGeneralIds[i % 7], false);
            if (!g) return false;
            g->m_nBagId = 1000 + i;
            g->m_nLevel = 1 + (i * 37) % 60;
            g->m_bLock = i % 9 == 4;
            user.m_vecBag.push_back(new SUserBagGeneralInfo(g));
        }
        user.m_teamInfo.m_vecBoard = {{1000, 1001, 1002, 1003, 1004}};
        user.m_teamInfo.m_vecPartner = {1005, 1006};
        user.ApplyPartnerFlags();
        user.ResetGeneralTeamInfo();
        user.m_dBagSize = (count + CCBagList::kPlacesPerLevel - 1) / CCBagList::kPlacesPerLevel;
        m_manager = std::make_unique<MenuManger>();
        m_manager->InitLayers();
        m_manager->InitMenuUserInto();  // the bag list, with a grid button for every place
        m_manager->InitMenuBack();      // the scrolling list
        for (const menu_registry::Entry& entry : menu_registry::CreationOrder()) {
            if (!entry.create || std::find_if(std::begin(kScreens), std::end(kScreens), [&](const char* id) {
                                     return std::string(id) == entry.id;
                                 }) == std::end(kScreens))
                continue;
            if (CCGameMenu* menu = entry.create(m_manager.get())) m_manager->AddGameMenu(entry.id, menu);
        }
        auto* away = new AwayMenu();
        away->Init(m_manager.get());
        m_manager->AddGameMenu(kAway, away);
        SwitchTo(kAway);
        return true;
    }
    bool Has(const char* id) const { return m_manager->GetGameMenu(id) != nullptr; }
    void SwitchTo(const char* id) {
        m_manager->SetCurMenuId(m_manager->OnChangeMenu(m_manager->GetCurMenuId(), id));
    }
    ~BagScreens() override {
        m_manager.reset();
        ClearBag();
        TearDown();
    }
    void TestBody() override {}

private:
    static void ClearBag() {
        SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
        for (SUserBagGeneralInfo* e : user.m_vecBag) delete e;
        user.m_vecBag.clear();
        user.m_teamInfo = SUserGeneralTeamInfo();
    }

    std::unique_ptr<MenuManger> m_manager;
};

void PerGeneral(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_general"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One bag screen opened from another menu, again and again; switching away again is not timed.
void BM_OpenBagScreen(benchmark::State& state, const char* screen) {
    GameLogSink quiet;
    const int count = static_cast<int>(state.range(0));
    BagScreens screens;
    if (!screens.Open(count) || !screens.Has(screen)) {
        state.SkipWithError("the bag screens could not be set up");
        return;
    }
    for (auto _ : state) {
        screens.SwitchTo(screen);
        state.PauseTiming();
        screens.SwitchTo(kAway);
        state.ResumeTiming();
    }
    PerGeneral(state, count);
}

// Anchor: the bag's generals gathered and sorted by star, as a screen orders its grid.
void BM_SortTheBag(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<SUserGeneralInfo>> owned;
    std::vector<SUserGeneralInfo*> bag;
    for (int i = 0; i < count; ++i) {
        owned.emplace_back(new SUserGeneralInfo());
        owned.back()->m_byStar = static_cast<uint8_t>(1 + i % 5);
        owned.back()->m_nLevel = 1 + (i * 37) % 60;
        bag.push_back(owned.back().get());
    }
    for (auto _ : state) {
        std::vector<SUserGeneralInfo*> generals(bag.begin(), bag.end());
        CCBagList::SortGenerals(CCBagList::kSortStar, generals);
        benchmark::DoNotOptimize(generals.data());
    }
    PerGeneral(state, count);
}
BENCHMARK(BM_SortTheBag)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

const bool kRegistered = [] {
    for (const char* screen : kScreens)
        benchmark::RegisterBenchmark((std::string("BM_OpenBagScreen/") + screen).c_str(), BM_OpenBagScreen,
                                     screen)
            ->Arg(1000)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
