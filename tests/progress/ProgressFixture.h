// Shared fixture of the progress tests: every singleton the progress layer
// touches is reset before and after each case, the random source is seeded
// and the wall clock is pinned, so each case starts from a fresh profile.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "tests/support/GameReset.h"

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        qh::test::resetAll();
        // The roster only takes kinds the catalog knows: all 99 of them.
        for (int position = 1; position <= SingletonClass::kKindCount; ++position) {
            UNIT_ST kind;
            kind.MaxTurnTime = 3.0f;
            kind.MaxHp = 100;
            kind.DefaultAttack = 10;
            kind.DefaultDelTurn = 1.0f;
            UnitDef::getInstance().AddDefaultUnit(position, kind);
        }
        eng::seedRandom(20261223);
        eng::setWallClock([this] { return now; });
    }

    void TearDown() override { qh::test::resetAll(); }

    static SingletonClass& State() { return SingletonClass::getInstance(); }

    // Appends an owned unit without any of the gain side effects.
    static void AddUnit(int kind, int level) {
        ASSERT_NE(
            MyUnitMgr::getInstance().AddMyUnit(kind, level, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f),
            nullptr);
    }

    // Units given as (kind, level), in roster order.
    static void AddUnits(const std::vector<std::pair<int, int>>& units) {
        for (const auto& [kind, level] : units) {
            AddUnit(kind, level);
        }
    }

    // Checks the shape every generated enemy must have: a real kind of the
    // wanted stage, passives by stage, no boss.
    static void ExpectEnemy(const MISSION_ST& slot, int i, int stage) {
        const std::size_t at = static_cast<std::size_t>(i);
        SCOPED_TRACE(testing::Message() << "enemy " << i);
        EXPECT_GE(slot.mon[at], 0);
        EXPECT_LE(slot.mon[at], 98);
        EXPECT_EQ(slot.mon[at] % 3, stage);
        EXPECT_EQ(slot.monBossType[at], -1);
        if (stage == 0) {
            EXPECT_EQ(slot.monSkill1[at], -1);
            EXPECT_EQ(slot.monSkill2[at], -1);
        } else {
            EXPECT_GE(slot.monSkill1[at], 0);
            EXPECT_LE(slot.monSkill1[at], 33);
        }
        if (stage == 1) {
            EXPECT_EQ(slot.monSkill2[at], -1);
        }
        if (stage == 2) {
            EXPECT_GE(slot.monSkill2[at], 0);
            EXPECT_LE(slot.monSkill2[at], 33);
            EXPECT_NE(slot.monSkill2[at], slot.monSkill1[at]);
        }
    }

    double now = 1.7e9;
};
