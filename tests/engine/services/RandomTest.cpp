// Tests of the seedable random source: fixed sequences per seed, inclusive
// bounds, and seeding from QUILLHAVEN_SEED.
#include "engine/services/Random.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { eng::seedRandom(20261223); }
    void TearDown() override { eng::resetRandom(); }
};

std::vector<int> draws(std::uint64_t seed, int count) {
    eng::seedRandom(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(eng::randomInt(0, 100));
    }
    return out;
}

// Values from an independent implementation of splitmix64 + xoshiro256**:
// a change here changes every replay and every seeded test of the game.
TEST_F(RandomTest, SequenceIsFixedForASeed) {
    eng::seedRandom(42);
    EXPECT_EQ(eng::randomNext(), 0x15780b2e0c2ec716ULL);
    EXPECT_EQ(eng::randomNext(), 0x6104d9866d113a7eULL);
    EXPECT_EQ(eng::randomNext(), 0xae17533239e499a1ULL);
    EXPECT_EQ(eng::randomNext(), 0xecb8ad4703b360a1ULL);
    EXPECT_EQ(draws(1, 10), (std::vector<int>{88, 13, 68, 9, 36, 11, 9, 54, 20, 15}));
    EXPECT_EQ(draws(7, 50), draws(7, 50));
    EXPECT_NE(draws(7, 50), draws(8, 50));
}

TEST_F(RandomTest, IntegerBoundsAreBothIncluded) {
    struct Case {
        int a;
        int b;
    };
    const Case cases[] = {
        {0, 100}, {-3, 3}, {1, 2}, {5, 5}, {10, 0}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    for (const Case& c : cases) {
        const int lo = std::min(c.a, c.b);
        const int hi = std::max(c.a, c.b);
        int seenLow = INT_MAX;
        int seenHigh = INT_MIN;
        for (int i = 0; i < 20000; ++i) {
            const int value = eng::randomInt(c.a, c.b);
            ASSERT_GE(value, lo) << c.a << ".." << c.b;
            ASSERT_LE(value, hi) << c.a << ".." << c.b;
            seenLow = std::min(seenLow, value);
            seenHigh = std::max(seenHigh, value);
        }
        EXPECT_EQ(seenLow, lo) << c.a << ".." << c.b;
        EXPECT_EQ(seenHigh, hi) << c.a << ".." << c.b;
    }
    // The full int range must not overflow the span computation.
    for (int i = 0; i < 1000; ++i) {
        eng::randomInt(INT_MIN, INT_MAX);
    }
}

TEST_F(RandomTest, SmallRangeIsEvenlySpread) {
    int counts[3] = {};
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[eng::randomInt(0, 2)];
    }
    for (const int count : counts) {
        EXPECT_NEAR(count, kDraws / 3, kDraws / 30);  // within 10% of a third
    }
}

TEST_F(RandomTest, FloatBoundsAreBothIncluded) {
    // The lowest and highest 24-bit draws map exactly onto the bounds.
    EXPECT_EQ(eng::randomFloatFromBits(-1.5f, 2.5f, 0), -1.5f);
    EXPECT_EQ(eng::randomFloatFromBits(-1.5f, 2.5f, 0xFFFFFF), 2.5f);
    EXPECT_EQ(eng::randomFloatFromBits(2.5f, -1.5f, 0), -1.5f);
    EXPECT_EQ(eng::randomFloatFromBits(0.1f, 0.7f, 0xFFFFFF), 0.7f);
    EXPECT_EQ(eng::randomFloatFromBits(-FLT_MAX, FLT_MAX, 0xFFFFFF), FLT_MAX);
    EXPECT_TRUE(std::isfinite(eng::randomFloatFromBits(-FLT_MAX, FLT_MAX, 0x800000)));

    // randomFloat is that mapping applied to the top 24 bits of one draw, so the
    // draws that reach the bounds exactly are the ones the checks above pin.
    for (const std::uint64_t seed : {1ULL, 42ULL, 20261223ULL}) {
        eng::seedRandom(seed);
        std::vector<std::uint64_t> raw;
        for (int i = 0; i < 100; ++i) {
            raw.push_back(eng::randomNext());
        }
        eng::seedRandom(seed);
        for (const std::uint64_t bits : raw) {
            const auto top24 = static_cast<std::uint32_t>(bits >> 40);
            ASSERT_EQ(eng::randomFloat(-1.5f, 2.5f), eng::randomFloatFromBits(-1.5f, 2.5f, top24));
        }
    }

    float seenLow = 1.0f;
    float seenHigh = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = eng::randomFloat(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        seenLow = std::min(seenLow, value);
        seenHigh = std::max(seenHigh, value);
    }
    EXPECT_LT(seenLow, 0.001f);
    EXPECT_GT(seenHigh, 0.999f);
    EXPECT_EQ(eng::randomFloat(3.0f, 3.0f), 3.0f);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(eng::randomFloat(INFINITY, 1.0f), INFINITY);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("inf"), std::string::npos);
}

TEST_F(RandomTest, FirstUseSeedsFromTheEnvironment) {
    const std::vector<int> seeded = draws(12345, 20);
    {
        ScopedEnv env;
        env.set("QUILLHAVEN_SEED", "12345");
        eng::resetRandom();
        std::vector<int> fromEnv;
        for (int i = 0; i < 20; ++i) {
            fromEnv.push_back(eng::randomInt(0, 100));
        }
        EXPECT_EQ(fromEnv, seeded);

        env.set("QUILLHAVEN_SEED", "0x3039");  // 12345 in hexadecimal
        eng::resetRandom();
        EXPECT_EQ(eng::randomInt(0, 100), seeded[0]);

        env.set("QUILLHAVEN_SEED", "twelve");
        eng::resetRandom();
        ::testing::internal::CaptureStderr();
        const int value = eng::randomInt(0, 100);  // falls back to the OS
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("twelve"), std::string::npos);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 100);
    }
}

}  // namespace
