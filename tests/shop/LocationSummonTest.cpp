// The location summon on a table of places: the shipped example, sums below
// zero and of 1000 or more (read through the magnitude modulo 1000), the
// ends of the wrap, unreadable position texts, and the same place twice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/PlayerData.h"
#include "shop/LocationSummon.h"
#include "shop/SummonPurchase.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using testing::FloatEq;
using testing::Pointwise;

// The five rates in record order: hp, attack, speed, turn delay, critical.
std::array<float, 5> Rates(const LOCATION_UNIT_ST& unit) {
    return {unit.hpRate, unit.attackRate, unit.speedRate, unit.delTurnRate, unit.criticalRate};
}

void ExpectValidUnit(const LOCATION_UNIT_ST& unit) {
    for (int digit : unit.digits) {
        EXPECT_GE(digit, 0);
        EXPECT_LE(digit, 9);
    }
    EXPECT_GE(unit.kind, 0);
    EXPECT_LE(unit.kind, 98);
    EXPECT_EQ(unit.kind % 3, unit.stage);
    EXPECT_GE(unit.tier, 1);
    EXPECT_LE(unit.tier, 5);
    for (float rate : Rates(unit)) {
        EXPECT_GE(rate, 0.79f);
        EXPECT_LE(rate, 1.62f);
    }
    if (unit.stage == 0) {
        EXPECT_EQ(unit.passive1, -1);
        EXPECT_EQ(unit.passive2, -1);
    } else {
        EXPECT_GE(unit.passive1, 0);
        EXPECT_LE(unit.passive1, 33);
    }
    if (unit.stage == 1) {
        EXPECT_EQ(unit.passive2, -1);
    }
    if (unit.stage == 2) {
        EXPECT_GE(unit.passive2, 0);
        EXPECT_LE(unit.passive2, 33);
        EXPECT_NE(unit.passive2, unit.passive1);
    }
}

TEST(LocationSummonTest, SeoulGivesKindNineOfTierFour) {
    const LOCATION_UNIT_ST unit = LocationSummon::GetUnit(37.5f, 127.0f);
    EXPECT_EQ(unit.digits, (std::array<int, 9>{1, 6, 4, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(unit.kind, 9);
    EXPECT_EQ(unit.stage, 0);
    EXPECT_EQ(unit.resultClass, 2);
    EXPECT_THAT(Rates(unit), Pointwise(FloatEq(), {1.61f, 1.25f, 1.43f, 0.98f, 1.52f}));
    EXPECT_EQ(unit.tier, 4);
    EXPECT_EQ(unit.passive1, -1);
    EXPECT_EQ(unit.passive2, -1);
}

TEST(LocationSummonTest, SumsOutsideZeroToNineNinetyNineReadTheirMagnitudeModuloAThousand) {
    struct Place {
        float latitude;
        float longitude;
        std::array<int, 9> digits;
    };
    // The sums are whole or end in .5, which a float holds exactly, so the digits can be compared
    // one by one. 900 + 264.5 = 1164.5 leaves 164.5 after the modulo, while -89.5 reads as
    // 089.500000 and so starts with a 0.
    const std::vector<Place> places = {
        {-37.5f, -127.0f, {1, 6, 4, 5, 0, 0, 0, 0, 0}},   // -164.5
        {900.0f, 264.5f, {1, 6, 4, 5, 0, 0, 0, 0, 0}},    // 1164.5
        {-900.0f, -264.5f, {1, 6, 4, 5, 0, 0, 0, 0, 0}},  // -1164.5
        {600.0f, 400.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},    // exactly 1000
        {-1000.0f, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},    // exactly -1000
        {37.5f, -127.0f, {0, 8, 9, 5, 0, 0, 0, 0, 0}},    // -89.5
        {0.0f, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(testing::Message() << place.latitude << " + " << place.longitude);
        const LOCATION_UNIT_ST unit = LocationSummon::GetUnit(place.latitude, place.longitude);
        EXPECT_EQ(unit.digits, place.digits);
        ExpectValidUnit(unit);
    }
    // Equal digits must lead to the equal kind: -164.5 and 1164.5 both reduce to 164.5, which
    // gives kind 9.
    EXPECT_EQ(LocationSummon::GetUnit(-37.5f, -127.0f).kind, 9);
    EXPECT_EQ(LocationSummon::GetUnit(900.0f, 264.5f).kind, 9);
}

TEST_F(ProgressTest, AllZeroDigitsGiveAFinalFormWhosePassivesDiffer) {
    // Sum 0 (and every multiple of 1000): family 12, class 7, both passives
    // computed as 0, so the second is drawn again.
    for (float sum : {0.0f, 1000.0f, -2000.0f}) {
        const LOCATION_UNIT_ST unit = LocationSummon::GetUnit(sum, 0.0f);
        // Family 12 in its final stage is 12 * 3 + 2 = 38.
        EXPECT_EQ(unit.kind, 38);
        EXPECT_EQ(unit.resultClass, 7);
        EXPECT_EQ(unit.tier, 1);
        EXPECT_EQ(unit.passive1, 0);
        // The exact second passive is not pinned here; the stage 2 rule in ExpectValidUnit
        // requires it to be in range and different from 0.
        ExpectValidUnit(unit);
    }
}

TEST(LocationSummonTest, EveryPositionGivesACatalogKindWithValidTierAndPassives) {
    // Both ends of the wrap and a sweep over sums far beyond the earth.
    for (float sum : {999.999f, 999.9999f, 1000.0001f, -999.999f, -0.000001f, 0.000001f, 1.0e7f, -3.4e38f}) {
        SCOPED_TRACE(sum);
        ExpectValidUnit(LocationSummon::GetUnit(sum, 0.0f));
    }
    // Since % keeps the sign of the step, latitude and longitude never pull against each other,
    // and the sums stay within about 676 of zero. The assertions stop at the first bad position
    // instead of reporting thousands.
    for (int step = -40000; step <= 40000; step += 7) {
        const float latitude = static_cast<float>(step) * 0.0123457f;
        const float longitude = static_cast<float>(step % 977) * 0.187f;
        const LOCATION_UNIT_ST unit = LocationSummon::GetUnit(latitude, longitude);
        ASSERT_GE(unit.kind, 0) << latitude << " " << longitude;
        ASSERT_LE(unit.kind, 98) << latitude << " " << longitude;
        ASSERT_EQ(unit.kind % 3, unit.stage);
        ASSERT_GE(unit.tier, 1);
        ASSERT_LE(unit.tier, 5);
        for (int digit : unit.digits) ASSERT_TRUE(digit >= 0 && digit <= 9) << latitude << " " << longitude;
    }
}

TEST(LocationSummonTest, SamePositionAlwaysGivesTheSameUnit) {
    // The two calls get identical floats, so any state carried over from the first call into the
    // compared fields would show up here. The signs are mixed: the sum is about 51.3796.
    const LOCATION_UNIT_ST first = LocationSummon::GetUnit(51.507351f, -0.127758f);
    const LOCATION_UNIT_ST again = LocationSummon::GetUnit(51.507351f, -0.127758f);
    EXPECT_EQ(first.digits, again.digits);
    EXPECT_EQ(first.kind, again.kind);
    EXPECT_EQ(first.tier, again.tier);
    EXPECT_EQ(first.passive1, again.passive1);
}

TEST(LocationSummonTest, UnreadablePositionTextsGiveNoUnit) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"", ""},         {"", "127.000000"}, {"37.500000", ""}, {"north", "127.0"}, {"37.5x", "127.0"},
        {"nan", "127.0"}, {"37.5", "inf"},    {"1e39", "0"},     {" ", "0"},
    };
    for (const auto& [latitude, longitude] : texts) {
        SCOPED_TRACE(latitude + " / " + longitude);
        LOCATION_UNIT_ST unit;
        unit.kind = -7;
        EXPECT_FALSE(LocationSummon::GetUnitFromText(latitude, longitude, unit));
        EXPECT_EQ(unit.kind, -7);
    }
    LOCATION_UNIT_ST unit;
    ASSERT_TRUE(LocationSummon::GetUnitFromText("37.500000", " 127.000000 ", unit));
    EXPECT_EQ(unit.kind, 9);
}

TEST_F(ProgressTest, TheSamePlaceCannotBeUsedTwiceInARow) {
    PlayerData::getInstance().cash = 10;
    State().GetGPS(37.5, 127.0, "Seoul");
    ASSERT_EQ(SummonPurchase::Pay(4), SummonPurchase::Result::PAID);
    // Pay does not record the place itself in this flow; the refusals below depend on this call
    // coming after the payment.
    State().AddLocation();  // what the shop records for a bought location summon
    EXPECT_EQ(SummonPurchase::Pay(4), SummonPurchase::Result::NO_PLACE);
    EXPECT_EQ(SummonPurchase::Pay(5), SummonPurchase::Result::NO_PLACE);
    // Offer 4 costs 3 cash, so 10 became 7 with the first payment and the two refusals took
    // nothing.
    EXPECT_EQ(PlayerData::getInstance().cash, 7);

    // A different position lifts the refusal, and the second payment brings the cash from 7 to 4.
    State().GetGPS(35.1, 129.0, "Busan");
    EXPECT_EQ(SummonPurchase::Pay(4), SummonPurchase::Result::PAID);
    EXPECT_EQ(PlayerData::getInstance().cash, 4);
}

}  // namespace

// A place whose digits nearly all differ, so a rate that reads the wrong
// digit changes: 100 + 23.456789 reads 1 2 3 4 5 6 7 8 7, whose sum 43 turns
// them right by seven places to 3 4 5 6 7 8 7 1 2.
TEST(LocationSummonTest, APlaceWithDifferentDigitsGivesEachRateItsOwn) {
    const LOCATION_UNIT_ST unit = LocationSummon::GetUnit(100.0f, 23.456789f);
    EXPECT_EQ(unit.digits, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 7}));
    // The rates' sums: hp 3 + 3 x 4 + 7 x 8 = 71, attack 4 + 3 x 5 + 7 x 7 = 68,
    // speed 5 + 3 x 6 + 7 x 1 = 30, turn delay 6 + 3 x 7 + 7 x 2 = 41,
    // critical 7 + 3 x 8 + 7 x 3 = 52.
    EXPECT_THAT(Rates(unit), Pointwise(FloatEq(), {0.89f, 1.52f, 0.80f, 0.89f, 0.98f}));
    EXPECT_EQ(unit.tier, 2);
    EXPECT_EQ(unit.kind, 45);
}
