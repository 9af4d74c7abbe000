// One director frame (scheduler, actions, tree visit, pool) over a scene of many nodes with running actions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchLog.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace {

// Anchor: the same three tweens per node (a move there and back, a full turn a second, a fade down and up)
// as one flat loop over plain arrays, with nothing of the engine.
void BM_FlatTweens(benchmark::State& state) {
    struct Tween {
        float x, y, rotation;
        unsigned char opacity;
        float moveTime, turnTime, fadeTime;
    };
    const int count = static_cast<int>(state.range(0));
    std::vector<Tween> nodes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        nodes[static_cast<size_t>(i)] = Tween{float(i % 640), float(i % 1136), 0, 255, 0, 0, 0};
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        for (Tween& n : nodes) {
            n.moveTime = std::fmod(n.moveTime + dt, 1.0f);
            const float leg = n.moveTime < 0.5f ? n.moveTime / 0.5f : 1 - (n.moveTime - 0.5f) / 0.5f;
            n.x = float(&n - nodes.data()) + 10 * leg;
            n.y = 5 * leg;
            n.turnTime = std::fmod(n.turnTime + dt, 1.0f);
            n.rotation = 360 * n.turnTime;
            n.fadeTime = std::fmod(n.fadeTime + dt, 0.6f);
            const float f = n.fadeTime < 0.3f ? n.fadeTime / 0.3f : 1 - (n.fadeTime - 0.3f) / 0.3f;
            n.opacity = static_cast<unsigned char>(255 - 155 * f);
        }
        benchmark::DoNotOptimize(nodes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// One director frame (scheduler, actions, tree visit, pool) over a scene of range(0) nodes, each running the
// three tweens of the flat anchor.
void BM_DirectorFrame(benchmark::State& state) {
    using namespace engine;
    GameLogSink sink;
    Director& d = Director::getInstance();
    d.reset();
    GLView* view = GLView::sharedOpenGLView();
    view->setFrameSize(640, 1136);
    d.setOpenGLView(view);
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    // Ten layers of nodes, each node moving, rotating and fading forever.
    for (int l = 0; l < 10; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < count / 10; ++i) {
            Node* n = Sprite::create();
            n->setPosition(float(i % 640), float(i % 1136));
            layer->addChild(n, i % 7);
            n->runAction(RepeatForever::create(Sequence::createWith(MoveBy::create(0.5f, Point(10, 5)),
                                                                    MoveBy::create(0.5f, Point(-10, -5)))));
            n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
            n->runAction(RepeatForever::create(
                Sequence::createWith(FadeTo::create(0.3f, 100), FadeTo::create(0.3f, 255))));
        }
    }
    d.mainLoop(1.0f / 60);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    d.reset();
}

// Replacing a scene whose nodes all run actions: every node's actions leave the action manager.
void BM_SceneTeardown(benchmark::State& state) {
    using namespace engine;
    GameLogSink sink;
    Director& d = Director::getInstance();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        GLView* view = GLView::sharedOpenGLView();
        view->setFrameSize(640, 1136);
        d.setOpenGLView(view);
        Scene* scene = Scene::create();
        d.runWithScene(scene);
        for (int i = 0; i < count; ++i) {
            Node* n = Node::create();
            scene->addChild(n);
            n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
        }
        d.mainLoop(1.0f / 60);
        state.ResumeTiming();
        d.replaceScene(Scene::create());
        d.mainLoop(1.0f / 60);
    }
    d.reset();
}

}  // namespace

BENCHMARK(BM_SceneTeardown)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectorFrame)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
