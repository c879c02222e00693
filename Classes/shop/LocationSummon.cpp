// LocationSummon: digits of a position and the unit they make. All the
// arithmetic on coordinates is single precision on purpose: the digits of the
// low places depend on it, and players compare their places' units.
// Depends on: eng::randomInt.
#include "shop/LocationSummon.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/services/Random.h"

namespace {

constexpr int kFamilyCount = 33;
constexpr int kPassiveCount = 34;
constexpr float kSumWrap = 1000.0f;

// v mod 10 onto 0.8 .. 1.61 in steps of 0.09.
float RateFromDigits(int v) {
    return 0.8f + 0.09f * static_cast<float>(v % 10);
}

}  // namespace

bool LocationSummon::ReadCoordinate(const std::string& text, float& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(begin, &end);
    if (end == begin) return false;
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end != '\0' || !std::isfinite(read)) return false;
    value = read;
    return true;
}

std::array<int, LocationSummon::kDigitCount> LocationSummon::GetDigits(float latitude, float longitude) {
    float sum = std::fabs(latitude + longitude);
    if (sum >= kSumWrap) sum = std::fmod(sum, kSumWrap);
    std::array<int, kDigitCount> digits{};
    float place = 100.0f;
    for (int& digit : digits) {
        const int read = static_cast<int>(sum / place);
        sum = sum - static_cast<float>(read) * place;
        place = place / 10.0f;
        // Rounding in the lowest places can leave a remainder a hair below
        // zero or at the next place; a digit stays a digit.
        digit = std::clamp(read, 0, 9);
    }
    return digits;
}

LOCATION_UNIT_ST LocationSummon::GetUnit(float latitude, float longitude) {
    LOCATION_UNIT_ST unit;
    unit.digits = GetDigits(latitude, longitude);
    std::array<int, kDigitCount> d = unit.digits;

    const int family =
        ((d[0] + 3) * (d[1] + 1) * (d[2] + 2) * (d[3] + 1) * (d[4] + 2) * (d[5] + 1)) % kFamilyCount;

    int digitSum = 0;
    for (int digit : d) digitSum += digit;
    // Rotating right by one place n times: the last digit comes to the front.
    std::rotate(d.rbegin(), d.rbegin() + digitSum % kDigitCount, d.rend());

    unit.resultClass = ((d[3] + 1) * (d[4] + 2) * (d[5] + 1) * (d[6] + 2) * (d[7] + 4)) % 9;
    unit.stage = unit.resultClass <= 2 ? 0 : (unit.resultClass <= 6 ? 1 : 2);
    unit.kind = 3 * family + unit.stage;

    unit.hpRate = RateFromDigits(d[0] + 3 * d[1] + 7 * d[5]);
    unit.attackRate = RateFromDigits(d[1] + 3 * d[2] + 7 * d[6]);
    unit.speedRate = RateFromDigits(d[2] + 3 * d[3] + 7 * d[7]);
    unit.delTurnRate = RateFromDigits(d[3] + 3 * d[4] + 7 * d[8]);
    unit.criticalRate = RateFromDigits(d[4] + 3 * d[5] + 7 * d[0]);

    const float mean =
        (unit.hpRate + unit.attackRate + unit.speedRate + unit.delTurnRate + unit.criticalRate) / 5.0f;
    if (mean < 1.0f)
        unit.tier = 1;
    else if (mean < 1.15f)
        unit.tier = 2;
    else if (mean < 1.3f)
        unit.tier = 3;
    else if (mean < 1.45f)
        unit.tier = 4;
    else
        unit.tier = 5;

    if (unit.stage >= 1) unit.passive1 = (9 * d[1] + 7 * d[3] + 3 * d[5] + d[7]) % kPassiveCount;
    if (unit.stage == 2) {
        unit.passive2 = (9 * d[2] + 7 * d[4] + 3 * d[6] + d[8]) % kPassiveCount;
        while (unit.passive2 == unit.passive1) unit.passive2 = eng::randomInt(0, kPassiveCount - 1);
    }
    return unit;
}

bool LocationSummon::GetUnitFromText(const std::string& latitude, const std::string& longitude,
                                     LOCATION_UNIT_ST& unit) {
    float lat = 0.0f;
    float lon = 0.0f;
    if (!ReadCoordinate(latitude, lat) || !ReadCoordinate(longitude, lon)) return false;
    unit = GetUnit(lat, lon);
    return true;
}
