// The battle's rules on their own: this program links qh_battle_rules and
// nothing of the screen (no engine ui, render or skeleton, no views, pools or
// scene). A battle of every attack type is fought with touches on the
// player's ready units; it is decided, and the same seed plays it again the
// same way, hit points and states at every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleUnit.h"
#include "battle/UnitMgr.h"
#include "data/PassiveSkill.h"
#include "data/UnitDef.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Random.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RulesWithoutScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Release();
        // Kind k: attack type k % 4 (melee, range, jump, missile); values differ by kind.
        for (int kind = 0; kind < 8; ++kind) {
            UNIT_ST unit;
            unit.MaxTurnTime = 2.0f + 0.25f * static_cast<float>(kind);
            unit.AttackType = kind % 4;
            unit.MaxHp = 600 + 40 * kind;
            unit.DefaultAttack = 90 + 7 * kind;
            unit.DefaultDelTurn = 0.3f + 0.05f * static_cast<float>(kind);
            unit.BulletType = kind % 4;
            unit.Critical = 5.0f;
            UnitDef::getInstance().AddDefaultUnit(kind + 1, unit);
        }
        for (int n = 0; n < PassiveSkill::kPassiveCount; ++n) {
            PASSIVESKILL_ST skill;
            skill.FirstValue = 0.05f + 0.01f * static_cast<float>(n);
            PassiveSkill::getInstance().AddDefaultPassiveSkill(n, skill);
        }
        eng::setAudio(std::make_unique<eng::RecordingAudio>());
        PlayerData::getInstance().accountLevel = 99;
    }
    void TearDown() override { Release(); }

    static void Release() {
        UnitMgr::releaseInstance();
        MyUnitMgr::releaseInstance();
        SingletonClass::releaseInstance();
        PlayerData::releaseInstance();
        PassiveSkill::releaseInstance();
        UnitDef::releaseInstance();
        eng::resetRandom();
    }

    struct Outcome {
        bool decided = false;
        bool won = false;
        int frames = 0;
        std::vector<std::string> trace;  // every fighter's hit points and state, each frame
    };

    // A fresh battle of four of the player's against four enemies.
    static Outcome Fight(std::uint64_t seed) {
        UnitMgr::releaseInstance();
        MyUnitMgr::releaseInstance();
        SingletonClass::releaseInstance();
        eng::seedRandom(seed);
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = 3;
        game.myUnitLocation = 1;
        // One of each attack type a side, each with a passive that acts on a hit.
        const int passives[4] = {10, 8, 11, 12};
        for (int i = 0; i < 4; ++i) {
            MyUnitMgr::getInstance()
                .AddMyUnit(i, 5 + i, passives[i], -1, 1, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f)
                ->SetSelectNum(i);
        }
        MISSION_ST& mission = game.missions[MISSION_BRONZE];
        mission.monCount = 4;
        mission.mon = {4, 5, 6, 7};
        mission.monLevel = {6, 6, 6, 6};
        mission.monSkill1 = {9, 13, 16, 18};
        mission.monSkill2 = {-1, -1, -1, -1};
        game.SetNowPlayMission(MISSION_BRONZE);
        UnitMgr& units = UnitMgr::getInstance();
        units.InitGame();
        units.CreateUnit(nullptr, nullptr);
        units.InitIngameFirstPassiveSkill();

        Outcome outcome;
        for (; outcome.frames < 60 * 300 && !units.GetIsGameOver(); ++outcome.frames) {
            for (const auto& unit : units.GetUnits()) {
                if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY) unit->ButtonUnitTouch();
            }
            units.StepBattle(kFrame, true);
            std::string line;
            for (const auto& unit : units.GetUnits())
                line += std::to_string(unit->hp) + ":" + std::to_string(unit->GetUnitState()) + " ";
            outcome.trace.push_back(line);
        }
        outcome.decided = units.GetIsGameOver();
        outcome.won = units.GetIsWin();
        return outcome;
    }
};

TEST_F(RulesWithoutScreenTest, ABattleWithoutAScreenIsDecidedAndReplaysTheSame) {
    for (std::uint64_t seed : {1u, 7u, 2027u}) {
        const Outcome first = Fight(seed);
        ASSERT_TRUE(first.decided) << "seed " << seed << " not decided in five minutes";
        const Outcome again = Fight(seed);
        EXPECT_EQ(again.won, first.won) << "seed " << seed;
        ASSERT_EQ(again.frames, first.frames) << "seed " << seed;
        for (std::size_t f = 0; f < first.trace.size(); ++f)
            ASSERT_EQ(again.trace[f], first.trace[f]) << "seed " << seed << ", frame " << f;
    }
}

}  // namespace
