// Save and load of a full profile (20 owned units, every saved key) through
// the SQLite-backed settings store, in microseconds per operation; the save
// with each durability setting of the store, side by side.
// Depends on: PlayerData, MyUnitMgr, SingletonClass, the unit catalog of the
// test fixtures (read through XmlLoader), eng::SettingsStore.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "units/UnitClass.h"

namespace {

std::string StorePath() {
    return (std::filesystem::temp_directory_path() /
            ("qh_bench_profile_" + std::to_string(::getpid()) + ".db"))
        .string();
}

// Catalogs once; a fresh store file and a full profile for each benchmark.
void PrepareProfile() {
    if (UnitDef::getInstance().GetUnitCount() == 0) {
        XmlLoader::getInstance().SetXmlDirectory(std::string(QH_SOURCE_DIR) + "/tests/units/fixtures/");
        XmlLoader::getInstance().LoadUnitXmlFile();
        XmlLoader::getInstance().LoadStageXmlFile();
    }
    eng::seedRandom(7);
    std::filesystem::remove(StorePath());
    eng::SettingsStore::getInstance().open(StorePath());

    MyUnitMgr::releaseInstance();
    SingletonClass::releaseInstance();
    PlayerData::releaseInstance();
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 6;
    game.towerStage = 12;
    game.questTime = 1766459696.0;
    for (int kind = 0; kind < SingletonClass::kKindCount; kind += 2)
        game.isMyMon[static_cast<size_t>(kind)] = 1;
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    const int kinds = UnitDef::getInstance().GetUnitCount();
    for (int i = 0; i < MyUnitMgr::kMaxRosterSize; ++i) {
        roster.AddMyUnit(i % kinds, i, i % 34, (i + 5) % 34, i % 10, (i * 7) % 10, i * 11, 1 + i % 5, 1.1f,
                         1.05f, 1.0f, 0.95f, 1.2f);
    }
    for (int k : {int{MISSION_MAIN}, int{MISSION_3VS3}, int{MISSION_NORMAL}, int{MISSION_BRONZE}}) {
        game.SetReadyMission(k);
    }
}

void FinishProfile() {
    eng::SettingsStore::getInstance().close();
    std::filesystem::remove(StorePath());
}

// One full save per iteration, with the store's durability setting as the
// argument: 1 = EXTRA (the game's: the folder is synced once the journal is
// deleted, so a power cut cannot roll the save back), 0 = FULL (the setting
// before). The store waits on the disk, so wall time is the measure.
void BM_SaveData(benchmark::State& state) {
    const bool extra = state.range(0) == 1;
    eng::SettingsStore::getInstance().setSyncMode(extra ? eng::SettingsStore::SyncMode::EXTRA
                                                        : eng::SettingsStore::SyncMode::FULL);
    PrepareProfile();
    for (auto _ : state) {
        if (!PlayerData::getInstance().SaveData()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetLabel(extra ? "synchronous=EXTRA" : "synchronous=FULL");
    FinishProfile();
    eng::SettingsStore::getInstance().setSyncMode(eng::SettingsStore::SyncMode::EXTRA);
}
BENCHMARK(BM_SaveData)->ArgName("extra")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadData(benchmark::State& state) {
    PrepareProfile();
    PlayerData::getInstance().SaveData();
    for (auto _ : state) {
        MyUnitMgr::getInstance().DeleteAllUnits();  // as the intro scene does before loading
        PlayerData::getInstance().LoadData();
        benchmark::DoNotOptimize(MyUnitMgr::getInstance().GetMyUnitCount());
    }
    if (MyUnitMgr::getInstance().GetMyUnitCount() != MyUnitMgr::kMaxRosterSize) {
        state.SkipWithError("the loaded roster is not the saved one");
    }
    FinishProfile();
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
