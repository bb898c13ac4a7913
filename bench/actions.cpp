// One frame of the action manager with 1,000 running nodes, each running a
// repeat-forever sequence of move, rotate and fade plus a second action.
#include <benchmark/benchmark.h>

#include <vector>

#include "action/ActionManager.h"
#include "action/FadeActions.h"
#include "action/MoveActions.h"
#include "action/Repeat.h"
#include "action/RotateActions.h"
#include "action/ScaleActions.h"
#include "action/Sequence.h"
#include "base/AutoreleasePool.h"
#include "run/Director.h"
#include "scene/Node.h"

namespace {

using namespace stage;

void BM_ActionManagerFrame(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    ActionManager* manager = Director::getInstance()->getActionManager();
    Node* root = Node::create();
    root->retain();
    for (int i = 0; i < nodeCount; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 40) * 12, static_cast<float>(i / 40) * 30);
        // Lap lengths differ per node so that laps end on different frames.
        const float leg = 0.2f + 0.01f * static_cast<float>(i % 17);
        node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(leg, {30, 0}), RotateBy::create(leg, 90),
                                                               FadeTo::create(leg, 60), MoveBy::create(leg, {-30, 0}),
                                                               FadeTo::create(leg, 255))));
        node->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f))));
        root->addChild(node);
    }
    root->onEnter();
    AutoreleasePool::current().drain();

    for (auto _ : state) {
        manager->update(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * nodeCount * 2);

    root->onExit();
    root->cleanup();
    root->release();
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_ActionManagerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
