// One world-map frame (Director::mainLoop at 1/60 s) with the real layout,
// every portal open (five ready missions: main, tower, total war, bronze,
// 3-vs-3), the fantasy map's wave effect running, the name plates bobbing,
// the tip button blinking, the first-battle pointer moving and the top bar's
// tip crossing. The curtain and the start effect are over before timing
// starts. Reports the time per frame and, through the counting allocator,
// the heap allocations per frame in steady state ("allocs_per_frame"; the
// target is 0). Time is in ns per frame. The second benchmark also builds
// the frame's draw list (the grid's wave mesh, the cut-open city, the plates).
// Depends on: WorldScene and the shipped content, Google Benchmark.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "bench/CountingAllocator.h"
#include "data/GameDataLoader.h"
#include "data/XmlLoader.h"
#include "engine/core/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/NodeGrid.h"
#include "profile/MyUnitMgr.h"
#include "progress/SingletonClass.h"
#include "world/WorldScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RunWorldFrames(benchmark::State& state, bool withDraw) {
    if (chdir(QH_SOURCE_DIR) != 0) {
        state.SkipWithError("cannot enter the source folder");
        return;
    }
    eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    eng::seedRandom(7);
    eng::setWallClock([] { return 1.8e9; });
    eng::FileUtils::getInstance().addSearchPath("res");
    XmlLoader::getInstance().SetXmlDirectory("res/GameRes/xml/");
    GameDataLoader::LoadAll("res/GameRes/");
    eng::SettingsStore::getInstance().open(":memory:");

    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setFrameSize(1080, 1920);
    director->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_HEIGHT);
    SingletonClass& game = SingletonClass::getInstance();
    for (int kind : {0, 4, 8, 12, 15, 20}) {
        MyUnitMgr::getInstance().AddMyUnit(kind, 5, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    for (int type : {MISSION_MAIN, MISSION_SIMULATOR, MISSION_TOTALWAR, MISSION_BRONZE, MISSION_3VS3}) {
        game.SetFirstReadyMission(type);
    }
    auto scene = WorldScene::create();
    WorldScene* world = scene.get();
    director->runWithScene(std::move(scene));
    // Steady state: the curtain has opened, the start effect has ended, every
    // vector has reached its size, the top bar has changed its tip twice.
    eng::DrawList list;
    for (int i = 0; i < 60 * 40; ++i) {
        director->mainLoop(kFrame);
        if (withDraw) eng::buildDrawList(*director->getRunningScene(), list);
    }

    const std::size_t before = BenchAllocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        if (withDraw) eng::buildDrawList(*director->getRunningScene(), list);
        ++frames;
    }
    const std::size_t allocations = BenchAllocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    // The top bar changes its tip every 15 s: these are in the count above.
    state.counters["tip_changes"] = benchmark::Counter(static_cast<double>(frames / (60 * 15)));
    state.counters["portals"] = benchmark::Counter(world->GetPortalCount());
    state.counters["wave_active"] =
        benchmark::Counter(world->GetFantasyGrid() && world->GetFantasyGrid()->isGridActive() ? 1 : 0);
    state.counters["actions"] =
        benchmark::Counter(static_cast<double>(director->getActionManager()->getNumberOfRunningActions()));
    director->reset();
}

void BM_WorldFrame(benchmark::State& state) {
    RunWorldFrames(state, false);
}
// The same frame and the draw list a renderer would be handed.
void BM_WorldFrameWithDrawList(benchmark::State& state) {
    RunWorldFrames(state, true);
}

}  // namespace

BENCHMARK(BM_WorldFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WorldFrameWithDrawList)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
