// One director frame (scheduler, actions, tree visit, pool) over a scene of many nodes with running actions.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace {

void BM_DirectorFrame(benchmark::State& state) {
    using namespace engine;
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
BENCHMARK(BM_DirectorFrame)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
