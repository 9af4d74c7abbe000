// Measuring labels as the screens do: a long Chinese skill text wrapped in its box, and short labels of
// mixed Latin and Chinese on one line, in the shipped font and its fallback face.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchLog.h"
#include "engine/FileUtils.h"
#include "engine/Font.h"
#include "support/TestEnv.h"

namespace {

const char kSkill[] = "对敌方全体造成攻击力百分之一百五十的伤害，并有一定几率使目标眩晕一回合。";
const char kFont[] = "ArialRoundedMTBold";  // a game font name: the shipped font

void UseBuiltData() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.reset();
    files.setResourceRoots({GAME_TEST_RESOURCES});
    engine::Font::ClearCache();
}

void BM_MeasureLongChineseText(benchmark::State& state) {
    GameLogSink quiet;
    UseBuiltData();
    std::string text;
    for (int i = 0; i < 8; ++i) text += kSkill;  // about 300 characters, a dozen lines at 22 px in 400
    if (!engine::Font::IsMeasuredWithFont(kFont)) {
        state.SkipWithError("no font in the built data");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::Font::Measure(text, kFont, 22, 400));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasureLongChineseText)->Unit(benchmark::kMicrosecond);

void BM_MeasureShortMixedLabel(benchmark::State& state) {
    GameLogSink quiet;
    UseBuiltData();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Font::Measure("HP 攻击力提升 +5%", kFont, 24));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasureShortMixedLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
