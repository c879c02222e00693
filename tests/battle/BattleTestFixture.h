// BattleTestFixture: a battle without a scene. Every case starts from fresh
// singletons, a unit catalog of 99 kinds whose attack type is kind % 4
// (melee, range, jump, missile; all with 1000 HP, attack 100, turn 3 s,
// gauge push 0.5 s, critical 0), a passive catalog whose values the case
// sets, a seeded random source, a recording audio backend and data-only
// pools (no nodes). Helpers build a line-up from team and mission entries
// and step the battle model at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "battle/BattleStage.h"
#include "battle/BattleUnit.h"
#include "battle/BulletMgr.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"
#include "battle/UnitMgr.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/UnitDef.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Random.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "tests/support/GameReset.h"
#include "tests/support/MadeUpCatalogs.h"

class BattleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    enum Kind { MELEE = 0, RANGE = 1, JUMP = 2, MISSILE = 3 };

    // One fighter of a line-up: kind, level and the two passives with their levels.
    struct Fighter {
        int kind = MELEE;
        int passive1 = -1;
        int passive2 = -1;
        int level = 0;
        int passive1Level = 0;
        int passive2Level = 0;
    };

    void SetUp() override {
        qh::test::resetAll();
        qh::test::AddKindsAlike({3.0f, 1000, 100, 0.5f, 4, 0.0f});
        passiveValues.fill(0.0f);
        RebuildPassives();
        eng::seedRandom(20261224);
        auto recorder = std::make_unique<eng::RecordingAudio>();
        audio = recorder.get();
        eng::setAudio(std::move(recorder));
        PlayerData::getInstance().accountLevel = 99;
        SingletonClass::getInstance().nowStage = 3;  // not the scripted first battle
        SingletonClass::getInstance().myUnitLocation = 1;
        InGameEffectMgr::getInstance().CreateInGameEffectInit(nullptr);
        InGameEffectMgr::getInstance().CreateInGameEffect(nullptr);
        BulletMgr::getInstance().CreateBulletInit();
        BulletMgr::getInstance().CreateBullet(nullptr);
        InGameNumberMgr::getInstance().InGameInitInGameNumberMgr();
        InGameNumberMgr::getInstance().CreateInGameNumber(nullptr);
        UnitMgr::getInstance().SetShow(&BattleStage::Get());
    }

    void TearDown() override { qh::test::resetAll(); }

    // Passive n gets the value v at every level.
    void SetPassive(int n, float v) {
        passiveValues[static_cast<std::size_t>(n)] = v;
        RebuildPassives();
    }

    void RebuildPassives() {
        PassiveSkill::releaseInstance();
        qh::test::AddPassives([this](int n, PASSIVESKILL_ST& skill) {
            skill.FirstValue = passiveValues[static_cast<std::size_t>(n)];
        });
    }

    // A normal battle: the player's fighters hold team slots 0.., the
    // enemies are entries of the played mission (slot of kind 5, bronze).
    void Battle(std::initializer_list<Fighter> mine, std::initializer_list<Fighter> enemies) {
        int slot = 0;
        for (const Fighter& f : mine) {
            UnitClass* owned =
                MyUnitMgr::getInstance().AddMyUnit(f.kind, f.level, f.passive1, f.passive2, f.passive1Level,
                                                   f.passive2Level, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
            owned->SetSelectNum(slot++);
        }
        SingletonClass& game = SingletonClass::getInstance();
        MISSION_ST& mission = game.missions[MISSION_BRONZE];
        mission.monCount = static_cast<int>(enemies.size());
        int i = 0;
        for (const Fighter& f : enemies) {
            const auto n = static_cast<std::size_t>(i++);
            mission.mon[n] = f.kind;
            mission.monLevel[n] = f.level;
            mission.monSkill1[n] = f.passive1;
            mission.monSkill2[n] = f.passive2;
        }
        game.SetNowPlayMission(MISSION_BRONZE);
        UnitMgr& units = UnitMgr::getInstance();
        units.InitGame();
        units.CreateUnit(nullptr, nullptr);
        units.InitIngameFirstPassiveSkill();
    }

    static BattleUnit& Unit(int index) {
        BattleUnit* unit = UnitMgr::getInstance().GetUnitFind(index);
        EXPECT_NE(unit, nullptr) << "no unit " << index;
        return *unit;
    }

    // Steps the battle model as the scene does while the battle runs.
    static void Step(int frames = 1, bool runs = true) {
        for (int i = 0; i < frames; ++i) UnitMgr::getInstance().StepBattle(kFrame, runs);
    }
    static void StepSeconds(float seconds, bool runs = true) {
        Step(static_cast<int>(seconds * 60.0f + 0.5f), runs);
    }

    // A unit made ready now (gauge full), with nobody coming.
    static void MakeReady(BattleUnit& unit) {
        unit.turnTimer = unit.turnTime;
        unit.SetUnitState(UNIT_STATE_CHARGE);
    }

    int PlayedCount(const std::string& path) const {
        int count = 0;
        for (const eng::AudioCall& call : audio->calls())
            count += call.method == "playEffect" && call.path == path ? 1 : 0;
        return count;
    }

    std::array<float, PassiveSkill::kPassiveCount> passiveValues{};
    eng::RecordingAudio* audio = nullptr;
};
