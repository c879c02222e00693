// The town's verbs: each refusal leaves the profile as it was, and each
// success changes exactly the unit, slot and balance it was asked for.
#include "ProgressFixture.h"

#include "progress/TownActions.h"
#include "units/UnitClass.h"

namespace {

// Each test puts units into the shared roster through Owned, sets gold or cash straight on the
// PlayerData singleton, calls one TownActions verb and reads back the result, the unit and the
// balance. Owned varies only kind, level and the two passives with their levels; the remaining
// arguments are fixed, so differences between units come from the test's own values. The pointer
// it returns belongs to a roster entry, and tests that dereference it directly check it for null
// first.
UnitClass* Owned(int kind, int level, int passive1, int passive2, int passive1Level, int passive2Level) {
    return MyUnitMgr::getInstance().AddMyUnit(kind, level, passive1, passive2, passive1Level, passive2Level,
                                              0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace

TEST_F(ProgressTest, SkillUpgradeChecksItsSlotAndPaysItsOwnCost) {
    using TownActions::Result;
    struct Case {
        const char* what;
        int passive1, passive2, level1, level2, slot, gold;
        Result result;
        int level1After, level2After, goldAfter;
    };
    // Slot 1 costs (2 x 100 + 100) = 300, slot 2 (5 x 300 + 300) = 1800.
    const Case cases[] = {
        {"first slot, exact gold", 4, 7, 2, 5, 0, 300, Result::DONE, 3, 5, 0},
        {"second slot, exact gold", 4, 7, 2, 5, 1, 1800, Result::DONE, 2, 6, 0},
        {"second slot, one short", 4, 7, 2, 5, 1, 1799, Result::NOT_ENOUGH, 2, 5, 1799},
        {"first slot, the second's price", 4, 7, 2, 5, 0, 1800, Result::DONE, 3, 5, 1500},
        {"empty slot", UnitClass::kNoPassive, 7, 2, 5, 0, 5000, Result::REFUSED, 2, 5, 5000},
        {"slot at the top level", 4, 7, 2, TownActions::kMaxSkillLevel, 1, 5000, Result::REFUSED, 2,
         TownActions::kMaxSkillLevel, 5000},
        {"one below the top", 4, 7, 2, TownActions::kMaxSkillLevel - 1, 1, 5000, Result::DONE, 2,
         TownActions::kMaxSkillLevel, 5000 - (TownActions::kMaxSkillLevel - 1) * 300 - 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one test body, so the fixture's setup runs again for each. The unit is
        // added and the gold set only afterwards, so that neither is placed before the setup.
        SetUp();
        UnitClass* unit = Owned(2, 10, c.passive1, c.passive2, c.level1, c.level2);
        ASSERT_NE(unit, nullptr);
        PlayerData::getInstance().gold = c.gold;
        EXPECT_EQ(TownActions::UpgradeSkill(*unit, c.slot), c.result);
        EXPECT_EQ(unit->passive1Level, c.level1After);
        EXPECT_EQ(unit->passive2Level, c.level2After);
        EXPECT_EQ(PlayerData::getInstance().gold, c.goldAfter);
    }
}

TEST_F(ProgressTest, EvolutionIsPaidOnlyForAUnitOfTheAskedStage) {
    using TownActions::Result;
    UnitClass* base = Owned(3, 5, UnitClass::kNoPassive, UnitClass::kNoPassive, 0, 0);  // stage 0: 3 cash
    UnitClass* first = Owned(4, 5, 1, UnitClass::kNoPassive, 0, 0);                     // stage 1: 10 cash
    PlayerData& player = PlayerData::getInstance();

    // 100 cash covers either stage's price, so these three refusals must come from the null unit
    // or the mismatched stage, not from the balance.
    player.cash = 100;
    EXPECT_EQ(TownActions::PayEvolution(nullptr, 0), Result::REFUSED);
    EXPECT_EQ(TownActions::PayEvolution(base, 1), Result::REFUSED);
    EXPECT_EQ(TownActions::PayEvolution(first, 0), Result::REFUSED);
    EXPECT_EQ(player.cash, 100);

    // 9 is one short of the stage 1 price of 10, yet enough for stage 0, which then leaves 9 - 3 =
    // 6.
    player.cash = 9;
    EXPECT_EQ(TownActions::PayEvolution(first, 1), Result::NOT_ENOUGH);
    EXPECT_EQ(player.cash, 9);
    EXPECT_EQ(TownActions::PayEvolution(base, 0), Result::DONE);
    EXPECT_EQ(player.cash, 6);
    EXPECT_EQ(first->GetEvolutionStage(), 1);  // the form changes in the ceremony, not here
}

TEST_F(ProgressTest, SaleNeedsMoreThanTheMinimumAndPaysTheSoldUnitsPrice) {
    // Filling to exactly the minimum tests the boundary: CanSell is still false here and turns
    // true with one more unit. This relies on the roster starting empty.
    for (int i = 0; i < TownActions::kSellRosterMinimum; ++i) {
        ASSERT_NE(Owned(0, 1, UnitClass::kNoPassive, UnitClass::kNoPassive, 0, 0), nullptr);
    }
    EXPECT_FALSE(TownActions::CanSell());
    UnitClass* sold = Owned(5, 7, 1, 2, 0, 0);  // final form, level 7: 3 x (700 + 300)
    EXPECT_TRUE(TownActions::CanSell());

    PlayerData& player = PlayerData::getInstance();
    const int goldBefore = player.gold;
    const TownActions::Sale sale = TownActions::Sell(sold);
    EXPECT_EQ(sale.result, TownActions::Result::DONE);
    EXPECT_EQ(sale.gold, 3000);
    EXPECT_EQ(player.gold, goldBefore + 3000);
    EXPECT_EQ(State().unitSellCount, 1);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), TownActions::kSellRosterMinimum);

    // Built on the stack and never added to the roster, so Sell has to refuse it and leave the
    // gold and the sale counter alone.
    UnitClass stranger(1, 1, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    const TownActions::Sale refused = TownActions::Sell(&stranger);
    EXPECT_EQ(refused.result, TownActions::Result::REFUSED);
    EXPECT_EQ(player.gold, goldBefore + 3000);
    EXPECT_EQ(State().unitSellCount, 1);
}
