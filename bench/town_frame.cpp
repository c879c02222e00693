// One town frame (Director::mainLoop at 1/60 s) with 20 owned units roaming
// the town, the top bar with its tip ticker, the blinking badges, the quest
// board's clock and the curtain done: the real HelloWorld built from
// "MainScene.csb" over the shipped content, headless. Reports the time per
// frame and, through a counting global operator new, the heap allocations
// per frame ("allocs_per_frame"; the target is 0 in steady state). A second
// benchmark holds every figure still (all held, as under a finger) to show
// the frame's fixed cost without any hop starting.
// Depends on: the game (HelloWorld, MyUnitMgr, data), engine core, Google Benchmark.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "data/GameDataLoader.h"
#include "engine/core/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "profile/MyUnitMgr.h"
#include "progress/SingletonClass.h"
#include "town/HelloWorld.h"
#include "units/UnitClass.h"

#include "bench/CountingAllocator.h"

// ---- the town ------------------------------------------------------------------------

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUnits = 20;

void BuildTown() {
    eng::Director::getInstance()->reset();
    eng::FileUtils::getInstance().addSearchPath("res");
    eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    eng::seedRandom(7);
    eng::setWallClock([] { return 1798000000.0; });
    eng::SettingsStore::getInstance().open(":memory:");
    GameDataLoader::LoadAll();
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 3;                     // past the guided start
    game.questTime = 1798000000.0 + 5000;  // no refresh on entering
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    roster.DeleteAllUnits();
    for (int i = 0; i < kUnits; ++i) roster.AddMyUnit((i * 5) % 99, i, -1, -1, 0, 0, 0, 2, 1, 1, 1, 1, 1);
    eng::Director::getInstance()->runWithScene(HelloWorld::createScene());
    // Past the curtain and long enough for every kind of timer to have run, the tip twice.
    for (int frame = 0; frame < 60 * 40; ++frame) eng::Director::getInstance()->mainLoop(kFrame);
}

void TearDownTown() {
    eng::Director::getInstance()->reset();
    MyUnitMgr::getInstance().DeleteAllUnits();
}

void RunFrames(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    std::size_t frames = 0;
    const std::size_t before = BenchAllocations();
    for (auto _ : state) {
        director->mainLoop(kFrame);
        ++frames;
    }
    const std::size_t allocations = BenchAllocations() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["units"] = MyUnitMgr::getInstance().GetMyUnitCount();
    // The top bar changes its tip every 15 s: these are in the count above.
    state.counters["tip_changes"] = static_cast<double>(frames / (60 * 15));
}

void BM_TownFrame(benchmark::State& state) {
    BuildTown();
    RunFrames(state);
    TearDownTown();
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

void BM_TownFrameFiguresHeld(benchmark::State& state) {
    BuildTown();
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        if (unit->townButton) unit->townButton->stopAllActions();
        unit->SetUIUnitState(UIUNIT_STATE_HOLD);
    }
    RunFrames(state);
    TearDownTown();
}
BENCHMARK(BM_TownFrameFiguresHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
