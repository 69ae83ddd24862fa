// One frame of a scene of 500 nodes, each running actions.
#include <benchmark/benchmark.h>

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// Puts the nodes on a grid 40 to a row and 20 units apart, so with 500 nodes the last (i = 499)
// stands at (380, 240). Each node gets two endless actions and every fifth one a third, which
// makes 1,100 runAction calls for 500 nodes.
void buildScene(int nodes) {
    Director* d = Director::getInstance();
    d->reset();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    d->mainLoop();
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 40) * 20.f, static_cast<float>(i / 40) * 20.f);
        scene->addChild(n, i % 7);
        // Durations run from 0.5 s to 0.99 s, so the nodes turn back on different frames. The
        // reversed move cancels the first, and nodes don't drift however many frames are run.
        auto* there = MoveBy::create(0.5f + 0.01f * static_cast<float>(i % 50), Vec2(30.f, 10.f));
        n->runAction(RepeatForever::create(Sequence::create(there, there->reverse(), nullptr)));
        n->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
        if (i % 5 == 0) {
            n->runAction(RepeatForever::create(Sequence::create(
                FadeTo::create(0.3f, 80), FadeTo::create(0.3f, 255), nullptr)));
        }
    }
}

void BM_FrameWith500ActiveNodes(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)));
    Director* d = Director::getInstance();
    // The scene is built before the loop, so only the frames are timed.
    for (auto _ : state) {
        d->mainLoop();
    }
    state.counters["actions"] = static_cast<double>(d->getActionManager()->getNumberOfRunningActions());
    d->reset();
}
BENCHMARK(BM_FrameWith500ActiveNodes)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
