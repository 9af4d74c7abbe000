// The bag screens find every shown general by its bag id, one look-up per button: all of them over a bag of
// 1,000 and of 10,000 generals (in shuffled order, as a sort leaves them), beside the anchor of one plain
// pass reading every entry's bag id. The time per look-up must stay flat as the bag grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"

namespace {

// A player record with a bag of `count` generals, and their bag ids in a shuffled order.
struct Bag {
    explicit Bag(int count) {
        for (int i = 0; i < count; ++i) {
            auto* g = new SUserGeneralInfo();
            g->m_strGeneralId = "10001";
            g->m_nBagId = 1000 + 3 * i;
            user.m_vecBag.push_back(new SUserBagGeneralInfo(g));
            ids.push_back(g->m_nBagId);
        }
        std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    }
    SGameUserInfo user;
    std::vector<int> ids;
};

void PerLookup(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every general of the bag found by its bag id through the player record, as a bag screen's buttons are.
void BM_BagLookupsById(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bag bag(count);
    for (auto _ : state) {
        for (int id : bag.ids) {
            SUserBagGeneralInfo* entry = bag.user.GetBagGeneralInfo(id);
            if (!entry) state.SkipWithError("a general was not found");
            benchmark::DoNotOptimize(entry);
        }
    }
    PerLookup(state, count);
}
BENCHMARK(BM_BagLookupsById)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Anchor: one plain pass over the bag reading every entry's general and bag id.
void BM_OnePassOverTheBag(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bag bag(count);
    for (auto _ : state) {
        int sum = 0;
        for (const SUserBagGeneralInfo* e : bag.user.m_vecBag) sum += e->m_pGeneral->m_nBagId;
        benchmark::DoNotOptimize(sum);
    }
    PerLookup(state, count);
}
BENCHMARK(BM_OnePassOverTheBag)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
