// The location memory (position texts, keys, the ring of the last three
// places) and the thousands-separator number format.
#include <climits>
#include <string>

#include "ProgressFixture.h"

// Checks how a reported position is stored, turned into an integer key and remembered, and how
// integers are printed with commas. GetGPS fills the text fields, GetLocationKey parses them back
// into a key, and CheckSameLocation and AddLocation compare and store that key. A position must
// therefore be reported before the ring is used. The ring is three saved keys plus the index of
// the next slot to write.
TEST_F(ProgressTest, ReportedPositionIsStoredAsText) {
    State().GetGPS(37.5, 127.25, "Seoul");
    EXPECT_EQ(State().gpsLatitude, "37.500000");
    EXPECT_EQ(State().gpsLongitude, "127.250000");
    EXPECT_EQ(State().gpsAddress, "Seoul");
}

TEST_F(ProgressTest, LocationKeyIsTheSumTimesAThousand) {
    struct Case {
        double latitude;
        double longitude;
        int key;
    };
    // The key adds both coordinates before scaling: (-10.5 + 20.25) x 1000 = 9750. Different
    // places with equal sums therefore share a key, and negative sums keep their sign.
    const Case cases[] = {
        {37.5, 127.0, 164500},
        {-10.5, 20.25, 9750},
        {-33.5, -70.25, -103750},
        {0.0, 0.0, 0},
        // Single precision moves these across an integer: in double they
        // would give 164055 and 164007.
        {37.0, 127.056, 164056},
        {37.042, 126.965, 164006},
    };
    for (const Case& c : cases) {
        State().GetGPS(c.latitude, c.longitude, "");
        EXPECT_EQ(State().GetLocationKey(), c.key) << c.latitude << ", " << c.longitude;
    }
}

TEST_F(ProgressTest, UnusablePositionTextsGiveKeyZero) {
    // Empty text, words, infinity, not-a-number and a sum far beyond the int range all have to end
    // in 0 instead of an undefined conversion.
    const char* texts[][2] = {{"", ""}, {"north", "east"}, {"inf", "1"}, {"nan", "0"}, {"1e30", "1e30"}};
    for (const auto& text : texts) {
        State().gpsLatitude = text[0];
        State().gpsLongitude = text[1];
        EXPECT_EQ(State().GetLocationKey(), 0) << text[0] << ", " << text[1];
    }
}

TEST_F(ProgressTest, RingRemembersTheLastThreePlaces) {
    State().locationSave = {1, 2, 3};  // stale keys, none of the places below
    State().GetGPS(37.5, 127.0, "first");
    // True means the current key is not in the ring, so the place counts as new.
    EXPECT_TRUE(State().CheckSameLocation());
    State().AddLocation();
    EXPECT_EQ(State().locationSave[0], 164500);
    EXPECT_EQ(State().locationSaveCount, 1);
    EXPECT_FALSE(State().CheckSameLocation());  // the same place again

    // Their keys are 164000, 160000 and 164750, all different from 164500. They fill slots 1, 2
    // and 0, so the third one overwrites the first place.
    const double others[][2] = {{35.0, 129.0}, {33.5, 126.5}, {37.25, 127.5}};
    for (const auto& place : others) {
        State().GetGPS(place[0], place[1], "");
        EXPECT_TRUE(State().CheckSameLocation());
        State().AddLocation();
    }
    EXPECT_EQ(State().locationSaveCount, 1);  // wrapped 2 -> 0 -> 1
    State().GetGPS(37.5, 127.0, "first");
    EXPECT_TRUE(State().CheckSameLocation());  // forgotten after three others
}

TEST_F(ProgressTest, CorruptRingSlotIsPulledBackIntoTheRing) {
    // Only 0 to 2 are valid slots. The write must go to slot 0 and leave the index at 1, not touch
    // memory behind the array.
    State().locationSaveCount = 7;
    State().GetGPS(1.0, 2.0, "");
    State().AddLocation();
    EXPECT_EQ(State().locationSave[0], 3000);
    EXPECT_EQ(State().locationSaveCount, 1);
}

TEST_F(ProgressTest, NumbersGetACommaBetweenGroupsOfThree) {
    struct Case {
        int value;
        const char* text;
    };
    // The sign takes no part in the grouping, so -999 gets no comma. INT_MIN is included because
    // its positive counterpart does not fit an int.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-4500, "-4,500"},
        {-1234567, "-1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SingletonClass::thousand_seperator(c.value), c.text) << c.value;
    }
}
