// The roster's id counter and owned kinds live below the roster; the progress
// state reads and writes them under its old names. Both sides must see one
// record, a fresh state must find it empty, and what the roster wrote before
// the state was built must survive the building.
#include "tests/units/ModelTestFixture.h"
#include "units/OwnedUnits.h"

namespace {

using OwnedUnitsTest = ModelTest;

TEST_F(OwnedUnitsTest, TheProgressNamesAndTheRosterWriteOneRecord) {
    SingletonClass& game = SingletonClass::getInstance();
    EXPECT_EQ(AddPlainUnit(3)->GetMyUnitIndex(), 0);
    EXPECT_EQ(AddPlainUnit(6)->GetMyUnitIndex(), 1);
    EXPECT_EQ(game.myUnitTotalIndex, 2);
    EXPECT_EQ(OwnedUnits::NextId(), 2);

    game.myUnitTotalIndex = 40;  // as a load sets it
    game.isMyMon[7] = 1;
    EXPECT_EQ(AddPlainUnit(0)->GetMyUnitIndex(), 40);
    EXPECT_EQ(OwnedUnits::Kinds()[7], 1);

    UnitClass* evolving = AddPlainUnit(3);
    ASSERT_TRUE(evolving->SetEvolution());
    EXPECT_EQ(game.isMyMon[4], 1) << "the evolved form is marked where the state reads it";
    EXPECT_EQ(game.isMyMon[5], 0);
}

TEST_F(OwnedUnitsTest, AFreshStateFindsTheRecordEmptyAndStillBound) {
    SingletonClass& game = SingletonClass::getInstance();
    AddPlainUnit(2);
    game.isMyMon[9] = 1;
    game.DataInit();
    EXPECT_EQ(game.myUnitTotalIndex, 0);
    EXPECT_EQ(OwnedUnits::NextId(), 0);
    EXPECT_EQ(OwnedUnits::Kinds()[9], 0);
    // The names survive the state's copy: they still reach the one record.
    game.isMyMon[11] = 1;
    EXPECT_EQ(OwnedUnits::Kinds()[11], 1);
    EXPECT_EQ(AddPlainUnit(1)->GetMyUnitIndex(), 0);
    EXPECT_EQ(game.myUnitTotalIndex, 1);

    SingletonClass::releaseInstance();
    EXPECT_EQ(OwnedUnits::NextId(), 0) << "a released state leaves no counter behind";
    EXPECT_EQ(OwnedUnits::Kinds()[11], 0);
}

TEST_F(OwnedUnitsTest, WhatTheRosterWroteBeforeTheStateWasBuiltIsKept) {
    SingletonClass::releaseInstance();
    MyUnitMgr::getInstance().LoadMyUnit(12, 5, 0, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    AddPlainUnit(8);
    const SingletonClass& game = SingletonClass::getInstance();
    EXPECT_EQ(game.myUnitTotalIndex, 1);
    EXPECT_EQ(game.isMyMon[5], 1);
}

}  // namespace
