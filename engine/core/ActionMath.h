// ActionMath: the timing tests and value blends every interval action uses,
// inline so a frame's steps pay no call for them. Header-only; depends on
// nothing but the standard library.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::actionmath {

// Summed float frame times miss exact ends by a hair; this much early counts.
inline constexpr double kTimeEpsilon = 1e-6;
// Rounds a RepeatForever may run in one frame before the rest is dropped.
inline constexpr unsigned kMaxRoundsPerStep = 1000;

// Whether `elapsed` seconds complete an action of `duration` (a zero or
// negative duration is complete at once).
inline bool reachesEnd(double elapsed, float duration) {
    return duration <= 0.0f || elapsed + kTimeEpsilon >= duration;
}

// 1 / `divisor` when x / divisor == x * (1 / divisor) for every x: a power of
// two whose inverse is normal. Otherwise 0, and the caller divides. Saves the
// division (and its wait) without changing a bit of the result.
inline double exactInverse(double divisor) {
    if (!std::isnormal(divisor) || divisor < 0.0) return 0.0;
    int exponent = 0;
    if (std::frexp(divisor, &exponent) != 0.5) return 0.0;
    const double inverse = std::ldexp(1.0, 1 - exponent);  // divisor is 2^(exponent - 1)
    return std::isnormal(inverse) ? inverse : 0.0;
}

// numerator / divisor, multiplied instead when `inverse` (from exactInverse) is set.
inline double divide(double numerator, double divisor, double inverse) {
    return inverse != 0.0 ? numerator * inverse : numerator / divisor;
}

// std::fmod(x, 1.0f) without the library call, bit for bit (checked for every
// float): below 2^23 the truncation is exact and x minus it is the exact
// fraction, signed like x as fmod's is (also when it is zero).
inline float fractionOf(float x) {
    if (!(std::fabs(x) < 8388608.0f)) return std::fmod(x, 1.0f);  // whole already, or inf / NaN
    return std::copysign(x - static_cast<float>(static_cast<int>(x)), x);
}

inline float lerp(float from, float to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}

inline std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float value = std::clamp(lerp(from, to, t), 0.0f, 255.0f);
    // lround without the library call: in double, value + 0.5 is exact over
    // 0..255 (or rounds to 0.5 for values too small to matter), so truncating
    // it rounds halves away from zero exactly as lround does. A NaN gives 0,
    // the low byte of what lround returns for it.
    if (!(value >= 0.0f)) return 0;
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(value) + 0.5));
}

}  // namespace eng::actionmath
