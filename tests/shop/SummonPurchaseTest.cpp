// The shop's currency checks: each offer takes exactly its price, a short
// balance or a full roster takes nothing, a location offer without a usable
// position takes nothing, and a bought summon counts its steps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "shop/SummonPurchase.h"
#include "tests/progress/ProgressFixture.h"

namespace {

using Result = SummonPurchase::Result;

// Each case sets the global player, roster and position, calls SummonPurchase directly and
// compares the result with what was taken; no scene runs. The price table starts every row from a
// new SetUp, while the position case lets the balances run down over its whole loop and checks the
// totals at the end. The mission case pays and then records the place, in that order, three times.
// The random cases sample the draw many times and check the range and spread of the kinds.
class SummonPurchaseTest : public ProgressTest {};

TEST_F(SummonPurchaseTest, EachOfferChecksAndTakesItsOwnPrice) {
    struct Case {
        int offer;
        int gold;
        int cash;
        int rosterSize;
        Result result;
        int goldAfter;
        int cashAfter;
    };
    // Most prices appear as a pair of rows, one with the exact amount and one a single unit short,
    // such as 1000 and 999 gold for offer 1. The roster limit is bracketed the same way: 19 units
    // still pay, 20 are refused even with plenty of money.
    const std::vector<Case> cases = {
        {1, 1000, 0, 0, Result::PAID, 0, 0},
        {1, 999, 50, 0, Result::NOT_ENOUGH, 999, 50},
        {2, 5000, 0, 19, Result::PAID, 0, 0},
        {2, 4999, 0, 0, Result::NOT_ENOUGH, 4999, 0},
        {3, 30000, 2, 0, Result::PAID, 0, 2},
        {3, 29999, 99, 0, Result::NOT_ENOUGH, 29999, 99},
        {4, 99999, 2, 0, Result::NOT_ENOUGH, 99999, 2},  // cash price, gold does not help
        {4, 0, 3, 0, Result::PAID, 0, 0},
        {5, 3000, 0, 0, Result::PAID, 0, 0},
        {5, 2999, 100, 0, Result::NOT_ENOUGH, 2999, 100},  // gold price, cash does not help
        {1, 99999, 99, 20, Result::ROSTER_FULL, 99999, 99},
        {4, 99999, 99, 20, Result::ROSTER_FULL, 99999, 99},
        {0, 99999, 99, 0, Result::NOT_AN_OFFER, 99999, 99},
        {6, 99999, 99, 0, Result::NOT_AN_OFFER, 99999, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offer " << c.offer << " gold " << c.gold << " cash " << c.cash
                                        << " roster " << c.rosterSize);
        // Running SetUp again lets every row expect a quest count of exactly 0 or 1 and its own
        // roster size; units and counts from the row before would break both.
        SetUp();
        for (int i = 0; i < c.rosterSize; ++i) AddUnit(0, 0);
        // With a readable position in every row, offers 4 and 5 are decided by price and roster
        // and cannot end in NO_PLACE.
        State().GetGPS(48.8566, 2.3522, "Paris");
        PlayerData& player = PlayerData::getInstance();
        player.gold = c.gold;
        player.cash = c.cash;
        EXPECT_EQ(SummonPurchase::Pay(c.offer), c.result);
        EXPECT_EQ(player.gold, c.goldAfter);
        EXPECT_EQ(player.cash, c.cashAfter);
        EXPECT_EQ(State().quests[1].questCount, c.result == Result::PAID ? 1 : 0);
    }
}

TEST_F(SummonPurchaseTest, LocationOffersNeedAReadablePositionBeforeAnythingIsTaken) {
    PlayerData& player = PlayerData::getInstance();
    player.gold = 10000;
    player.cash = 10;
    for (const auto& [latitude, longitude] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"somewhere", "127.0"}, {"37.5", "nan"}}) {
        State().gpsLatitude = latitude;
        State().gpsLongitude = longitude;
        EXPECT_EQ(SummonPurchase::Pay(4), Result::NO_PLACE);
        EXPECT_EQ(SummonPurchase::Pay(5), Result::NO_PLACE);
        // The random offers do not care about the position.
        EXPECT_EQ(SummonPurchase::Pay(1), Result::PAID);
    }
    EXPECT_EQ(player.cash, 10);
    // The three paid random summons cost 3 x 1000 of the 10000 gold; the six refused location
    // offers took nothing.
    EXPECT_EQ(player.gold, 7000);
}

TEST_F(SummonPurchaseTest, ThreeLocationSummonsAtStageFourReadyTheMainMission) {
    for (int stage = 0; stage < StageMgr::kMainStageCount; ++stage)
        StageMgr::getInstance().AddDefaultMon(STAGE_ST{});
    State().nowStage = 4;
    PlayerData::getInstance().cash = 100;
    const std::vector<double> latitudes = {10.0, 20.0, 30.0};
    for (std::size_t i = 0; i < latitudes.size(); ++i) {
        // Checked before each payment, so the mission must still be open after one and after two
        // summons.
        EXPECT_FALSE(State().missions[MISSION_MAIN].isReady) << i;
        State().GetGPS(latitudes[i], 5.0, "");
        ASSERT_EQ(SummonPurchase::Pay(4), Result::PAID);
        State().AddLocation();
    }
    EXPECT_TRUE(State().missions[MISSION_MAIN].isReady);
    EXPECT_EQ(State().mainMissionValueCount, 0);
}

TEST_F(SummonPurchaseTest, RandomSummonsGiveTheStageOfTheirKind) {
    for (SUMMON_TYPE type : {SUMMON_NORMAL, SUMMON_RARE, SUMMON_PREMIUM}) {
        for (int draw = 0; draw < 300; ++draw) {
            const int kind = SummonPurchase::GetRandomSummonKind(type);
            ASSERT_GE(kind, 0);
            ASSERT_LE(kind, 98);
            // Three consecutive kinds form a family, so the remainder is the stage: kind 98 is
            // family 32, stage 98 % 3 = 2.
            ASSERT_EQ(kind % 3, static_cast<int>(type));
        }
    }
}

// Every one of the 33 families can come out of a summon, the first and the last included.
TEST_F(SummonPurchaseTest, RandomSummonsReachEveryFamily) {
    for (SUMMON_TYPE type : {SUMMON_NORMAL, SUMMON_RARE, SUMMON_PREMIUM}) {
        std::set<int> families;
        // With an even draw the chance of missing a given family is (32/33)^2000, far too small to
        // make this case fail by bad luck.
        for (int draw = 0; draw < 2000; ++draw)
            families.insert(SummonPurchase::GetRandomSummonKind(type) / 3);
        EXPECT_EQ(families.size(), 33u) << "summon type " << type;
        EXPECT_EQ(*families.begin(), 0);
        EXPECT_EQ(*families.rbegin(), 32);
    }
}

}  // namespace
