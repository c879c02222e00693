// BattleRules as tables: formation, touch timing, the damage steps, heal cap,
// the bonus replacement and the attack geometry.
#include <gtest/gtest.h>

#include "battle/BattleRules.h"
#include "battle/BattleTypes.h"
#include "units/UnitClass.h"

namespace {

TEST(BattleRulesTest, FormationRowsBySideSizeAndFallbackForSlotsWithoutARow) {
    struct Case {
        int position, sideSize;
        float y;
    };
    const Case cases[] = {
        {0, 1, 375},
        {0, 2, 450},
        {1, 2, 300},
        {0, 3, 525},
        {1, 3, 375},
        {2, 3, 225},
        {0, 4, 600},
        {1, 4, 450},
        {2, 4, 300},
        {3, 4, 150},
        // A slot without a row for its side size (slots 0 and 3 picked, side of
        // two) stands where a full side would put it, never on another unit.
        {3, 2, 150},
        {2, 1, 300},
        {1, 0, 450},
        {0, 7, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " of " << c.sideSize);
        EXPECT_EQ(BattleRules::FormationY(c.position, c.sideSize), c.y);
    }
    const float myRow[] = {450, 300, 600, 150};
    const float enemyRow[] = {600, 450, 300, 150};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(BattleRules::TotalWarY(true, p), myRow[p]);
        EXPECT_EQ(BattleRules::TotalWarY(false, p), enemyRow[p]);
    }
    EXPECT_EQ(BattleRules::SideBaseX(true, 1), 100.0f);
    EXPECT_EQ(BattleRules::SideBaseX(false, 1), 520.0f);
    EXPECT_EQ(BattleRules::SideBaseX(true, 0), 520.0f);
    EXPECT_EQ(BattleRules::SideBaseX(false, 0), 100.0f);
}

TEST(BattleRulesTest, TouchWindowsJustGuardFumble) {
    using Touch = BattleRules::Touch;
    struct Case {
        int state;
        float readyTime;
        int incoming;
        bool just;
        Touch touch;
    };
    const Case cases[] = {
        {UNIT_STATE_READY, 0.0f, 0, true, Touch::Attack},
        {UNIT_STATE_READY, 0.4f, 0, true, Touch::Attack},  // the window includes 0.4 s
        {UNIT_STATE_READY, 0.41f, 0, false, Touch::Attack},
        {UNIT_STATE_READY, 0.1f, 1, false, Touch::Guard},  // a guard is never a just attack
        {UNIT_STATE_READY, 2.0f, 2, false, Touch::Guard},
        {UNIT_STATE_CHARGE, 0.0f, 0, false, Touch::Fumble},
        {UNIT_STATE_HIT, 0.0f, 0, false, Touch::Fumble},
        {UNIT_STATE_CHANGE, 0.0f, 0, false, Touch::Fumble},
        {UNIT_STATE_ATTACK, 0.0f, 0, false, Touch::Ignore},
        {UNIT_STATE_ATTACK_MOVE, 0.0f, 0, false, Touch::Ignore},
        {UNIT_STATE_RETURN, 0.0f, 0, false, Touch::Ignore},
        {UNIT_STATE_DEAD, 0.0f, 0, false, Touch::Ignore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state " << c.state << " ready " << c.readyTime << " incoming " << c.incoming);
        EXPECT_EQ(BattleRules::IsJustTouch(c.state, c.readyTime, c.incoming), c.just);
        EXPECT_EQ(BattleRules::ClassifyTouch(c.state, c.incoming), c.touch);
    }
}

TEST(BattleRulesTest, MultipliersInOrderCriticalJustMightyEachTruncated) {
    struct Case {
        int damage, r, critical;
        bool just, mighty;
        float critX, justX, mightyX;
        int out;
        bool shownCritical;
    };
    const Case cases[] = {
        {87, 50, 0, false, false, 2.0f, 2.0f, 1.5f, 87, false},
        {87, 50, 50, false, false, 2.0f, 2.0f, 1.5f, 174, true},  // critical >= r
        {87, 0, 0, false, false, 2.0f, 2.0f, 1.5f, 174, true},    // critical 0 still hits on r = 0
        {87, 1, 0, true, false, 2.0f, 2.0f, 1.5f, 174, true},
        {87, 1, 0, false, true, 2.0f, 2.0f, 1.5f, 130, true},   // int(87 x 1.5)
        {87, 0, 0, true, true, 2.0f, 2.0f, 1.5f, 522, true},    // int(int(int(87 x 2) x 2) x 1.5)
        {81, 0, 5, false, false, 2.3f, 2.0f, 1.5f, 186, true},  // int(81 x 2.3) = 186
        {81, 0, 5, true, true, 2.3f, 2.3f, 1.8f, 768, true},    // 186.3 -> 186, 427.8 -> 427, 768.6 -> 768
        // Each multiplier of its own, so one read in place of another shows.
        {87, 1, 0, true, false, 2.5f, 1.7f, 1.3f, 147, true},  // int(87 x 1.7)
        {87, 0, 0, true, false, 2.5f, 1.7f, 1.3f, 368, true},  // int(int(87 x 2.5) x 1.7)
        {87, 1, 0, false, true, 2.5f, 1.7f, 1.3f, 113, true},  // int(87 x 1.3)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << c.damage << " r " << c.r);
        const auto m = BattleRules::ApplyMultipliers(c.damage, c.r, c.critical, c.critX, c.just, c.justX,
                                                     c.mighty, c.mightyX);
        EXPECT_EQ(m.damage, c.out);
        EXPECT_EQ(m.critical, c.shownCritical);
    }
}

TEST(BattleRulesTest, GuardTenthIceCutAndLowHpAddition) {
    struct Guard {
        int in, out;
    };
    for (const Guard& g : {Guard{57, 5}, Guard{9, 1}, Guard{0, 1}, Guard{100, 10}})
        EXPECT_EQ(BattleRules::GuardCut(g.in), g.out);

    struct Final {
        int damage;
        bool iced;
        float lowHpAdd;
        int out;
    };
    const Final cases[] = {
        {100, false, 0.0f, 100},  {100, true, 0.0f, 30},  {12, false, 0.0f, 12},
        {100, false, 15.5f, 115}, {100, true, 15.5f, 45}, {10, false, -30.0f, 1},  // never below 1
        {1, true, 0.0f, 1},
    };
    for (const Final& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << (c.iced ? " iced" : "") << " + " << c.lowHpAdd);
        EXPECT_EQ(BattleRules::FinalDamage(c.damage, c.iced, c.lowHpAdd), c.out);
    }
}

TEST(BattleRulesTest, AHealFillsToTheCapButNeverTakesHitPointsAway) {
    struct Case {
        int hp, amount, cap, out;
    };
    const Case cases[] = {
        {997, 50, 1000, 1000},  // battleMaxHp - 3 healed by 50
        {500, 50, 1000, 550},   {1000, 50, 1000, 1000},
        {1150, 50, 1000, 1150},  // raised above the cap by a start passive: kept, not cut to 1000
        {1150, 0, 1000, 1150},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleRules::HealedHp(c.hp, c.amount, c.cap), c.out) << c.hp;
}

TEST(BattleRulesTest, ReplacingABonusDoesNotDriftWhileItStaysTheSame) {
    // The rule as first read (attack = int(attack - B), then int(attack + B))
    // loses one point per second with B = 2.5; the replacement keeps the
    // whole points it put on.
    int attack = 100;
    float bonus = 0.0f;
    int applied = 0;
    for (int second = 0; second < 10; ++second)
        attack = BattleRules::ReplaceBonus(attack, bonus, applied, 2.5f);
    EXPECT_EQ(attack, 102);
    attack -= 30;  // a weakening meanwhile
    attack = BattleRules::ReplaceBonus(attack, bonus, applied, 7.9f);
    EXPECT_EQ(attack, 77);  // 72 without the bonus, + 7.9 truncated
    attack = BattleRules::ReplaceBonus(attack, bonus, applied, 0.0f);
    EXPECT_EQ(attack, 70);
    EXPECT_EQ(applied, 0);
}

TEST(BattleRulesTest, FrontOffsetFlightAngleAndProjectileStart) {
    EXPECT_EQ(BattleRules::FrontOffsetX(true, 1), -50.0f);
    EXPECT_EQ(BattleRules::FrontOffsetX(false, 1), 50.0f);
    EXPECT_EQ(BattleRules::FrontOffsetX(true, 0), 50.0f);
    EXPECT_EQ(BattleRules::FrontOffsetX(false, 0), -50.0f);

    struct Angle {
        eng::Vec2 from, to;
        float degrees;
    };
    const Angle angles[] = {
        {{100, 375}, {520, 375}, 90.0f},    // straight to the right
        {{520, 375}, {100, 375}, -90.0f},   // straight to the left
        {{100, 375}, {100, 600}, 0.0f},     // straight up
        {{100, 600}, {100, 375}, -180.0f},  // straight down
    };
    for (const Angle& a : angles) EXPECT_NEAR(BattleRules::FlightAngle(a.from, a.to), a.degrees, 1e-4f);

    EXPECT_EQ(BattleRules::BulletStart({100, 375}, {470, 375}), (eng::Vec2{150, 375}));
    EXPECT_EQ(BattleRules::BulletStart({520, 375}, {150, 375}), (eng::Vec2{470, 375}));
    const eng::Vec2 top = BattleRules::JumpPosition({0, 0}, {100, 0}, 200.0f, 0.5f);
    EXPECT_EQ(top, (eng::Vec2{50, 200}));
}

}  // namespace
