// LocationSummon: the unit that lives at a place. Every place on earth gives
// its own unit: nine digits are read from the sum of latitude and longitude
// in single precision, and the family, evolution stage, five rates, tier and
// passives all follow from those digits, so the same coordinates always give
// the same unit (only a clash of the two computed passives is redrawn).
//
// Sums below 0 or of 1000 and more would give digits outside 0..9 and kinds
// beyond the catalog; the digits are therefore read from the sum's magnitude
// taken modulo 1000 (-164.5 gives the unit of 164.5, 1164.5 that of 164.5),
// which leaves every real position on earth (|sum| < 270) unchanged.
//
// Depends on: the engine's random source (passive redraw) only.
#pragma once

#include <array>
#include <string>

// One computed location unit, ready for MyUnitMgr::CreateMyUnit.
struct LOCATION_UNIT_ST {
    std::array<int, 9> digits{};  // d0..d8 as read from the sum, hundreds down to millionths
    int kind = 0;                 // 0..98
    int stage = 0;                // 0..2 (kind % 3)
    int resultClass = 0;          // 0..8; its range may earn an achievement (AchievementTable)
    int tier = 1;                 // 1..5
    float hpRate = 1.0f;          // each rate 0.8..1.61
    float attackRate = 1.0f;
    float speedRate = 1.0f;
    float delTurnRate = 1.0f;
    float criticalRate = 1.0f;
    int passive1 = -1;  // -1 none, else 0..33
    int passive2 = -1;
};

class LocationSummon {
public:
    static constexpr int kDigitCount = 9;

    // Reads one coordinate as the host delivered it ("%f" text). False for an
    // empty text, one that is not wholly a number, or one that is not finite.
    static bool ReadCoordinate(const std::string& text, float& value);

    // The nine digits of latitude + longitude, each in 0..9.
    static std::array<int, kDigitCount> GetDigits(float latitude, float longitude);

    // The whole unit for a position. The kind is always in 0..98, the tier
    // in 1..5 and the passives fit the stage.
    static LOCATION_UNIT_ST GetUnit(float latitude, float longitude);

    // The same from the two texts; false (and `unit` untouched) when either
    // text cannot be read, so no summon may be charged for it.
    static bool GetUnitFromText(const std::string& latitude, const std::string& longitude,
                                LOCATION_UNIT_ST& unit);
};
