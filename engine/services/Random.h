// The engine's one source of randomness: a seedable generator whose sequence
// is the same on every platform for a given seed, so tests and replays repeat.
// Seeded from QUILLHAVEN_SEED when set, otherwise from the OS at first use.
// Not thread-safe: the game draws only on its main thread.
#pragma once

#include <cstdint>

namespace eng {

void seedRandom(std::uint64_t seed);
// Forgets the seed: the next draw seeds again from QUILLHAVEN_SEED or the OS.
void resetRandom();
// Uniform integer in [a, b], both ends included; a > b is swapped.
int randomInt(int a, int b);
// Uniform float in [a, b], both ends included (a > b is swapped); a bound
// that is not finite gives a back unchanged.
float randomFloat(float a, float b);

// The raw 64-bit output behind both draws (xoshiro256**).
std::uint64_t randomNext();
// The mapping randomFloat uses from the low 24 bits of a draw: 0 gives the
// lower bound, 0xFFFFFF the upper one exactly.
float randomFloatFromBits(float a, float b, std::uint32_t bits);

}  // namespace eng
