// Many playing movie clips, each nesting a playing, tweened clip and tweening a shape of its own, so every
// frame re-places elements at two levels: a whole director frame, and the frame clock alone.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchLog.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "korvath/QzMovieClipInfoLib.h"
#include "korvath/QzMovieclipInitFromJson.h"
#include "korvath/factory/QzMovieClipFactory.h"
#include "korvath/movieclip/QzMovieClip.h"

namespace {

// Two symbols at 60 frames per second: an inner clip tweening rotation and alpha over 10 frames, and an outer
// clip holding it on one layer and a tweened shape on another.
const char kSymbols[] = R"({"libItemDict":{
 "bench_inner":{"frameCount":10,"frameRate":60,"layerCount":1,"layerDict":{"0":{"frameCount":10,"keyFrameCount":2,
   "keyFrameDict":{
    "0":{"startFrame":0,"motionEndFrameIndex":9,"elementNum":1,"elementDict":{"0":
      {"type":3,"libName":"bench_dot","position":"{0,0}","rotation":170,"alpha":100}}},
    "1":{"startFrame":9,"elementNum":1,"elementDict":{"0":
      {"type":3,"libName":"bench_dot","position":"{20,0}","rotation":-170,"alpha":0}}}}}}},
 "bench_outer":{"frameCount":20,"frameRate":60,"layerCount":2,"layerDict":{
  "0":{"frameCount":20,"keyFrameCount":1,"keyFrameDict":{"0":{"startFrame":0,"elementNum":1,"elementDict":{"0":
      {"type":5,"libName":"bench_inner","instanceName":"inner","position":"{5,5}"}}}}},
  "1":{"frameCount":20,"keyFrameCount":2,"keyFrameDict":{
    "0":{"startFrame":0,"motionEndFrameIndex":19,"elementNum":1,"elementDict":{"0":
      {"type":3,"libName":"bench_box","position":"{0,0}","scaleValue":"{1,1}","color_r":100,"color_g":0,"color_b":0}}},
    "1":{"startFrame":19,"elementNum":1,"elementDict":{"0":
      {"type":3,"libName":"bench_box","position":"{0,40}","scaleValue":"{2,2}"}}}}}}}}})";

// A scene of `count` outer clips, each at its own frame; every outer clip nests a playing inner one.
class ClipScene {
public:
    explicit ClipScene(int count) {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        korvath::QzMovieClipInfoLib::resetInstance();
        korvath::QzMovieclipInitFromJson::acceptOneBuffer(kSymbols, sizeof kSymbols - 1, "bench.json",
                                                          korvath::QzMovieClipInfoLib::instance());
        korvath::QzMovieClipFactory::init();
        engine::Scene* scene = engine::Scene::create();
        director.runWithScene(scene);
        for (int i = 0; i < count; ++i) {
            korvath::QzMovieClip* clip = korvath::QzMovieClipFactory::getMovieClipByName("bench_outer");
            if (!clip) return;
            clip->gotoAndPlay(i % 20);
            scene->addChild(clip);
        }
        director.mainLoop(1.0f / 60);
        m_ok = true;
    }
    ~ClipScene() {
        engine::Director::getInstance().reset();
        korvath::QzMovieClipInfoLib::resetInstance();
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// Every clip the clock advances per frame: the outer clips and the inner ones they hold.
int64_t PlayingClips() {
    return static_cast<int64_t>(korvath::QzMovieClip::registrySize());
}

// Times `step` over a scene of range(0) outer clips, counting every playing clip per step.
template <class Step>
void RunOverClips(benchmark::State& state, Step step) {
    GameLogSink sink;
    ClipScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok()) {
        state.SkipWithError("no clip");
        return;
    }
    for (auto _ : state) step();
    state.SetItemsProcessed(state.iterations() * PlayingClips());
    state.counters["clips"] = static_cast<double>(PlayingClips());
}

// A whole director frame: the clock, the actions, the visit that draws (and re-sorts what was re-ordered),
// the pool.
void BM_MovieFrame(benchmark::State& state) {
    RunOverClips(state, [] { engine::Director::getInstance().mainLoop(1.0f / 60); });
}

// The clock alone: one frame's advance of every playing clip, without drawing.
void BM_MovieClock(benchmark::State& state) {
    RunOverClips(state, [] { korvath::QzMovieClip::upateAllFrame(1.0f / 60); });
}

}  // namespace

BENCHMARK(BM_MovieFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovieClock)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
