// One engine frame (Director::mainLoop at 1/60 s) over a scene of 2,000 nodes
// with 500 running actions (sequences, spawns, easings, call-backs, all kept
// alive by RepeatForever), 50 per-node updates and a few timers, one of which
// re-sorts a child list every frame. Reports the time per frame and, through
// a counting global operator new, the heap allocations per frame in steady
// state ("allocs_per_frame"; the target is 0). Time is in ns per frame.
// A second benchmark adds a draw-like walk of the tree (children in draw
// order, world transforms, displayed opacity) to show that reading the child
// lists does not allocate either.
// Depends on: engine/core, Google Benchmark.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "bench/CountingAllocator.h"

// ---- the scene ------------------------------------------------------------------------

namespace {

using namespace eng;

constexpr int kGroups = 40;
constexpr int kChildrenPerGroup = 49;  // 40 groups + 40 * 49 leaves = 2,000 nodes
constexpr int kActions = 500;
constexpr int kUpdaters = 50;
constexpr float kFrame = 1.0f / 60.0f;

int g_callbacks = 0;

class Updater : public Node {
public:
    float total = 0.0f;
    void update(float dt) override { total += dt; }
};

std::unique_ptr<Action> makeAction(int i) {
    switch (i % 5) {
        case 0:  // a roaming unit: walk there and back
            return RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(1.0f, {40, 0})),
                                                          EaseSineInOut::create(MoveBy::create(1.0f, {-40, 0}))));
        case 1:  // a dialog pop with a call-back at the end of each round
            return RepeatForever::create(Sequence::create(ScaleTo::create(0.0f, 0.0f),
                                                          EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f)),
                                                          DelayTime::create(0.2f),
                                                          EaseBackIn::create(ScaleTo::create(0.3f, 0.0f)),
                                                          CallFunc::create([] { ++g_callbacks; })));
        case 2:  // a blinking button
            return RepeatForever::create(
                Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f), DelayTime::create(0.5f)));
        case 3:  // a hopping unit that turns and tints at the same time
            return RepeatForever::create(Spawn::create(JumpBy::create(0.8f, {0, 0}, 30.0f, 2),
                                                       RotateBy::create(0.8f, 45.0f),
                                                       TintTo::create(0.8f, 255, 128, 64)));
        default:  // a floating number: rise, show, hide, snap back
            return RepeatForever::create(Sequence::create(
                Show::create(), EaseExponentialOut::create(MoveBy::create(0.6f, {0, 60})), Hide::create(),
                EaseOut::create(MoveBy::create(0.1f, {0, -60}), 2.0f), Repeat::create(DelayTime::create(0.05f), 3)));
    }
}

struct World {
    std::vector<Node*> leaves;
    std::vector<Node*> groups;
};

World buildWorld() {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(1080, 1920);
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_HEIGHT);
    auto scene = Scene::create();
    World world;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = scene->addChild(Node::create(), g % 3);
        group->setPosition(static_cast<float>(g * 10), static_cast<float>(g * 20));
        world.groups.push_back(group);
        for (int c = 0; c < kChildrenPerGroup; ++c) {
            std::unique_ptr<Node> leaf;
            if (static_cast<int>(world.leaves.size()) < kUpdaters) {
                leaf = std::make_unique<Updater>();
            } else {
                leaf = Node::create();
            }
            leaf->setContentSize({32, 32});
            leaf->setAnchorPoint({0.5f, 0.5f});
            leaf->setPosition(static_cast<float>(c * 7), static_cast<float>(c * 3));
            world.leaves.push_back(group->addChild(std::move(leaf), c % 4));
        }
    }
    for (int i = 0; i < kActions; ++i) world.leaves[static_cast<std::size_t>(i) * 3]->runAction(makeAction(i));
    for (int i = 0; i < kUpdaters; ++i) world.leaves[static_cast<std::size_t>(i)]->scheduleUpdate();

    Scene* raw = scene.get();
    director->runWithScene(std::move(scene));
    // A per-frame scene callback that moves one child up the draw order, and two slower timers.
    int bump = 0;
    raw->schedule(
        [groups = world.groups, bump](float) mutable {
            Node* group = groups[static_cast<std::size_t>(bump % kGroups)];
            group->getChildren().front()->setLocalZOrder(4 + bump % 3);
            ++bump;
        },
        "reorder");
    raw->schedule([](float) { ++g_callbacks; }, "quarter", 0.25f);
    raw->schedule([](float) { ++g_callbacks; }, "delayed", 0.5f, Scheduler::REPEAT_FOREVER, 1.0f);
    return world;
}

// What a renderer reads each frame.
float visit(const Node& node, const AffineTransform& parentWorld) {
    const AffineTransform world = parentWorld * node.getNodeToParentTransform();
    float sum = world.tx + node.getDisplayedOpacity();
    for (const Node* child : node.getChildren()) sum += visit(*child, world);
    return sum;
}

void runFrames(benchmark::State& state, bool withVisit) {
    const std::size_t allocationsAtStart = g_allocations.load();
    World world = buildWorld();
    // Proof that the counter sees the engine's allocations at all.
    const std::size_t setupAllocations = g_allocations.load() - allocationsAtStart;
    Director* director = Director::getInstance();
    // Steady state: every vector has reached its size, every child list has been sorted once.
    for (int i = 0; i < 600; ++i) {
        director->mainLoop(kFrame);
        if (withVisit) benchmark::DoNotOptimize(visit(*director->getRunningScene(), AffineTransform{}));
    }
    const std::size_t allocationsBefore = g_allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        if (withVisit) benchmark::DoNotOptimize(visit(*director->getRunningScene(), AffineTransform{}));
        ++frames;
    }
    const std::size_t allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["setup_allocs"] = benchmark::Counter(static_cast<double>(setupAllocations));
    state.counters["nodes"] = benchmark::Counter(1 + kGroups + kGroups * kChildrenPerGroup);
    state.counters["actions"] =
        benchmark::Counter(static_cast<double>(director->getActionManager()->getNumberOfRunningActions()));
    benchmark::DoNotOptimize(g_callbacks);
    director->reset();
}

void BM_EngineFrame(benchmark::State& state) { runFrames(state, false); }
void BM_EngineFrameWithVisit(benchmark::State& state) { runFrames(state, true); }

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EngineFrameWithVisit)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
