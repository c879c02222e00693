// The battle's frame and a whole battle.
//
// BM_BattleFrame: one frame (Director::mainLoop at 1/60 s) of a 4 v 4 battle
// in steady state, with its nodes on a layer: every unit takes its turns (the
// player's are touched as soon as they are ready), all 40 effects, all 6
// projectiles and all 10 floating numbers are kept busy. Reports ns per frame
// and heap allocations per frame ("allocs_per_frame"; the target is 0).
//
// BM_WholeBattle: a 4 v 4 battle through the real GameScene, from the curtain
// to the result, at 1/60 s frames, with shipped content; ms per battle.
// Depends on: the game (battle, data, profile, progress), the engine,
// Google Benchmark and the counting allocator.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/BattleStage.h"
#include "battle/BattleUnit.h"
#include "battle/BulletMgr.h"
#include "battle/GameScene.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"
#include "battle/UnitMgr.h"
#include "data/GameDataLoader.h"
#include "data/PassiveSkill.h"
#include "data/UnitDef.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"

#include "bench/CountingAllocator.h"
#include "tests/support/MadeUpCatalogs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Plays nothing and keeps nothing: the recording backend would allocate per sound.
class SilentAudio final : public eng::AudioEngine {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic(bool) override {}
    void setBackgroundMusicVolume(float) override {}
    float getBackgroundMusicVolume() const override { return 1.0f; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 1; }
    void setEffectsVolume(float) override {}
    float getEffectsVolume() const override { return 1.0f; }
};

void SetUpEngine() {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setFrameSize(640, 1136);
    director->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_WIDTH);
    eng::FileUtils::getInstance().addSearchPath(std::string(QH_SOURCE_DIR) + "/res");
    eng::setAudio(std::make_unique<SilentAudio>());
    eng::seedRandom(7);
}

// A layer that steps the battle and keeps every pool busy, as a long fight would.
class BusyBattle : public eng::Layer {
public:
    void update(float dt) override {
        UnitMgr& units = UnitMgr::getInstance();
        for (const auto& unit : units.GetUnits()) {
            if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY) unit->ButtonUnitTouch();
            unit->hp = unit->battleMaxHp;  // nobody falls: the battle stays 4 v 4
        }
        units.StepBattle(dt, true);
        InGameEffectMgr& effects = InGameEffectMgr::getInstance();
        int owner = 0;
        while (effects.SetEffect(owner % 2 ? EFFECT_FIRED : EFFECT_HIT, {320, 500}, EF_DRAW_FRONT,
                                 owner % 4 + (owner % 8 < 4 ? 0 : UnitMgr::kEnemyIndexBase)))
            ++owner;
        while (BulletMgr::getInstance().SetBullet(BULLET_ICE, 90.0f, {100, 300}, {520, 300}, ATTACK_RANGE,
                                                  BL_DRAW_BACK, nullptr)) {
        }
        InGameNumberMgr& numbers = InGameNumberMgr::getInstance();
        while (numbers.SetInGameNumber(123, {320, 600}, NUMBER_DAMAGE)) {
        }
    }
};

void BuildFrameBattle() {
    SetUpEngine();
    UnitMgr::releaseInstance();
    MyUnitMgr::releaseInstance();
    SingletonClass::releaseInstance();
    UnitDef::releaseInstance();
    PassiveSkill::releaseInstance();
    qh::test::AddKindsAlike({2.0f, 100000, 100, 0.3f, 6, 10.0f});
    qh::test::AddPassives([](int, PASSIVESKILL_ST& skill) { skill.FirstValue = 0.2f; });
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 3;
    game.myUnitLocation = 1;
    // Past every achievement count (10 and 100), which reach the host once.
    game.ingameJustAtkCount = game.ingameGuardCount = game.ingameMightyAtkCount = 1000;
    game.ingameDamageCount = game.ingameMissCount = 1000;
    const int passives[8][2] = {{10, 16}, {8, 20}, {11, 15}, {12, 7}, {9, 18}, {13, 19}, {30, 24}, {26, 17}};
    for (int i = 0; i < 4; ++i) {
        UnitClass* owned = MyUnitMgr::getInstance().AddMyUnit(i, 10, passives[i][0], passives[i][1], 0, 0, 0,
                                                              2, 1, 1, 1, 1, 1);
        owned->SetSelectNum(i);
    }
    MISSION_ST& mission = game.missions[MISSION_BRONZE];
    mission.monCount = 4;
    for (int i = 0; i < 4; ++i) {
        const auto n = static_cast<std::size_t>(i);
        mission.mon[n] = 4 + i;
        mission.monLevel[n] = 10;
        mission.monSkill1[n] = passives[4 + i][0];
        mission.monSkill2[n] = passives[4 + i][1];
    }
    game.SetNowPlayMission(MISSION_BRONZE);

    auto scene = eng::Scene::create();
    auto layer = std::make_unique<BusyBattle>();
    eng::Node* field = layer.get();
    scene->addChild(std::move(layer));
    InGameEffectMgr::getInstance().CreateInGameEffectInit(field);
    InGameEffectMgr::getInstance().CreateInGameEffect(field);
    BulletMgr::getInstance().CreateBulletInit();
    BulletMgr::getInstance().CreateBullet(field, &BattleStage::Get());
    InGameNumberMgr::getInstance().InGameInitInGameNumberMgr();
    InGameNumberMgr::getInstance().CreateInGameNumber(field);
    UnitMgr& units = UnitMgr::getInstance();
    units.SetShow(&BattleStage::Get());
    units.InitGame();
    units.CreateUnit(field, scene.get());
    units.InitIngameFirstPassiveSkill();
    field->scheduleUpdate();
    eng::Director::getInstance()->runWithScene(std::move(scene));
}

void BM_BattleFrame(benchmark::State& state) {
    BuildFrameBattle();
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < 12000; ++i) director->mainLoop(kFrame);  // steady state: every buffer has grown
    // Counted over a fixed run of its own as well, outside the benchmark's
    // loop (whose bookkeeping may allocate once per run).
    const std::size_t fixedBefore = BenchAllocations();
    for (int i = 0; i < 60000; ++i) director->mainLoop(kFrame);
    state.counters["allocs_in_60000_frames"] = static_cast<double>(BenchAllocations() - fixedBefore);
    const std::size_t before = BenchAllocations();
    long frames = 0;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        ++frames;
    }
    const std::size_t allocations = BenchAllocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["effects"] = InGameEffectMgr::getInstance().GetVisibleCount();
    state.counters["projectiles"] = BulletMgr::getInstance().GetFlyingCount();
    state.counters["numbers"] = InGameNumberMgr::getInstance().GetBusyCount();
    director->reset();
}
BENCHMARK(BM_BattleFrame);

// ---- a whole battle ---------------------------------------------------------------------

void PrepareWholeBattle() {
    UnitMgr::releaseInstance();
    MyUnitMgr::releaseInstance();
    SingletonClass::releaseInstance();
    PlayerData::releaseInstance();
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 3;
    game.ingameJustAtkCount = game.ingameGuardCount = game.ingameMightyAtkCount = 5;
    game.ingameDamageCount = game.ingameMissCount = 5;
    PlayerData::getInstance().accountLevel = 40;
    const int kinds[4] = {2, 11, 20, 29};
    for (int i = 0; i < 4; ++i)
        MyUnitMgr::getInstance().AddMyUnit(kinds[i], 20, -1, -1, 0, 0, 0, 2, 1, 1, 1, 1, 1)->SetSelectNum(i);
    game.SetFirstReadyMission(MISSION_BRONZE);  // four enemies around the team's level
    game.SetNowPlayMission(MISSION_BRONZE);
}

void BM_WholeBattle(benchmark::State& state) {
    SetUpEngine();
    eng::SettingsStore::getInstance().open(":memory:");
    UnitDef::releaseInstance();  // the frame benchmark's made-up catalog
    PassiveSkill::releaseInstance();
    GameDataLoader::ResetForTests();
    GameDataLoader::LoadAll(std::string(QH_SOURCE_DIR) + "/res/GameRes/");
    long frames = 0;
    long battles = 0;
    long undecided = 0;  // battles not over after ten minutes (should stay 0)
    for (auto _ : state) {
        state.PauseTiming();
        eng::Director::getInstance()->reset();
        eng::seedRandom(static_cast<std::uint64_t>(battles) + 1);
        PrepareWholeBattle();
        state.ResumeTiming();
        eng::Director* director = eng::Director::getInstance();
        director->runWithScene(GameScene::createScene());
        auto* scene = director->getRunningScene()->getChildByName<GameScene>("GameScene");
        for (int frame = 0; frame < 60 * 600 && scene->GetGameState() != GAME_STATE_RESULT; ++frame) {
            for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
                if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY && !unit->waitingTarget)
                    unit->ButtonUnitTouch();
            }
            director->mainLoop(kFrame);
            ++frames;
        }
        ++battles;
        if (scene->GetGameState() != GAME_STATE_RESULT) ++undecided;
    }
    state.counters["undecided"] = static_cast<double>(undecided);
    state.counters["frames_per_battle"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(battles));
    eng::Director::getInstance()->reset();
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
