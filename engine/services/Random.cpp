// The engine's random source: xoshiro256** (Blackman and Vigna), seeded through
// splitmix64. Both are defined on 64-bit unsigned arithmetic only, so a seed
// gives the same sequence with every compiler, library and CPU; std::mt19937 is
// portable too but std::uniform_int_distribution is not, which is why the
// bounded draws below are written out here.
// Depends on: the environment (QUILLHAVEN_SEED) and std::random_device.
#include "engine/services/Random.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

namespace eng {
namespace {

struct Generator {
    std::array<std::uint64_t, 4> state{};
    bool seeded = false;
};

Generator& generator() {
    static Generator instance;
    return instance;
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t osSeed() {
    std::random_device device;
    std::uint64_t seed = device();
    seed = (seed << 32) ^ device();
    return seed;
}

// QUILLHAVEN_SEED is a decimal or 0x-prefixed hexadecimal 64-bit number.
bool seedFromEnvironment(std::uint64_t& seed) {
    const char* text = std::getenv("QUILLHAVEN_SEED");
    if (text == nullptr || *text == '\0') {
        return false;
    }
    std::string_view view(text);
    int base = 10;
    if (view.size() > 2 && view[0] == '0' && (view[1] == 'x' || view[1] == 'X')) {
        view.remove_prefix(2);
        base = 16;
    }
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), seed, base);
    if (error != std::errc() || end != view.data() + view.size()) {
        std::fprintf(stderr,
                     "Random: ignoring QUILLHAVEN_SEED=\"%s\" (not a 64-bit number); seeding from the OS\n",
                     text);
        return false;
    }
    return true;
}

Generator& seededGenerator() {
    Generator& gen = generator();
    if (!gen.seeded) {
        std::uint64_t seed = 0;
        if (!seedFromEnvironment(seed)) {
            seed = osSeed();
        }
        seedRandom(seed);
    }
    return gen;
}

}  // namespace

void seedRandom(std::uint64_t seed) {
    Generator& gen = generator();
    std::uint64_t mix = seed;
    for (std::uint64_t& word : gen.state) {
        word = splitmix64(mix);
    }
    // splitmix64 is a bijection, so four consecutive outputs are never all zero;
    // the all-zero state is the one xoshiro cannot leave.
    gen.seeded = true;
}

void resetRandom() {
    generator().seeded = false;
}

std::uint64_t randomNext() {
    auto& s = seededGenerator().state;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int randomInt(int a, int b) {
    if (a > b) {
        std::swap(a, b);
    }
    // span is at most 2^32, so it fits in 64 bits without overflow.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a)) + 1;
    // Reject the lowest (2^64 mod span) raw values so every residue is equally
    // likely; a plain modulo would favour the low end of the range.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t raw = randomNext();
    while (raw < threshold) {
        raw = randomNext();
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(raw % span));
}

float randomFloatFromBits(float a, float b, std::uint32_t bits) {
    // 24 bits divided by 2^24 - 1: both 0 and 1 are reachable and every step is
    // exact in single precision.
    constexpr std::uint32_t kMask = (1u << 24) - 1;
    const float unit = static_cast<float>(bits & kMask) / static_cast<float>(kMask);
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    if (unit >= 1.0f) {
        return hi;  // a + (b - a) * 1 can round past b
    }
    // In double so that hi - lo cannot overflow for bounds near the float limits.
    const double value = static_cast<double>(lo) + (static_cast<double>(hi) - static_cast<double>(lo)) * unit;
    return std::clamp(static_cast<float>(value), lo, hi);
}

float randomFloat(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        std::fprintf(stderr, "Random: randomFloat(%g, %g) needs finite bounds; returning %g\n",
                     static_cast<double>(a), static_cast<double>(b), static_cast<double>(a));
        return a;
    }
    return randomFloatFromBits(a, b, static_cast<std::uint32_t>(randomNext() >> 40));
}

}  // namespace eng
