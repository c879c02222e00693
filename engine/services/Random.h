// The engine's one source of randomness: a seedable generator whose sequence
// is the same on every platform for a given seed, so tests and replays repeat.
// Seeded from QUILLHAVEN_SEED when set, otherwise from the OS at first use.
#pragma once

#include <cstdint>

namespace eng {

void seedRandom(std::uint64_t seed);
// Uniform integer in [a, b], both ends included; a > b is swapped.
int randomInt(int a, int b);
// Uniform float in [a, b], both ends included.
float randomFloat(float a, float b);

}  // namespace eng
