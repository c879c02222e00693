// The timing rules and value blends shared by the action objects and the
// flattened programs (ActionProgram), so both do the same arithmetic.
// Depends on: nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::timing {

// Summed float frame times miss exact ends by a hair; this much early counts.
inline constexpr double kTimeEpsilon = 1e-6;
// Rounds a RepeatForever may run in one frame before the rest is dropped.
inline constexpr unsigned kMaxRoundsPerStep = 1000;

// Whether `elapsed` seconds complete an action of `duration` (a zero or
// negative duration is complete at once).
inline bool reachesEnd(double elapsed, float duration) {
    return duration <= 0.0f || elapsed + kTimeEpsilon >= duration;
}

inline float lerp(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

inline std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float value = lerp(from, to, t);
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace eng::timing
